#pragma once
// Rasterised glyphs packed into pages. A glyph is rendered once per (face, glyph, pixel
// size, synthetic bold) and reused by every later layout. Pages are CPU-side so the
// renderer uploads them when `dirty` is set and then calls markClean().
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/text/AtlasPage.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphSlot.h"

namespace engine::text {

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

  // The glyph's slot, rasterising it on first use; nullopt (logged) when the face is gone,
  // FreeType fails or every page is full.
  std::optional<GlyphSlot> glyph(FontLibrary& fonts, FontRef font, uint32_t glyphId, int pixelSize);

  size_t pageCount() const { return _pages.size(); }
  const AtlasPage& page(size_t index) const { return _pages.at(index); }
  void markClean(size_t index);
  size_t glyphCount() const { return _slots.size(); }
  int pageSize() const { return _pageSize; }
  // Drops every glyph and page (e.g. after a language change filled the pages).
  void clear();

 private:
  struct Key {
    uint32_t face;
    uint32_t glyph;
    uint16_t size;
    bool embolden;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t v = (static_cast<uint64_t>(k.face) << 40) ^ (static_cast<uint64_t>(k.glyph) << 17) ^
                   (static_cast<uint64_t>(k.size) << 1) ^ (k.embolden ? 1u : 0u);
      return std::hash<uint64_t>{}(v);
    }
  };

  std::optional<GlyphSlot> rasterise(FontLibrary& fonts, const Key& key);
  bool place(int width, int height, uint32_t& page, int& x, int& y);

  int _pageSize;
  int _maxPages;
  std::vector<AtlasPage> _pages;
  std::unordered_map<Key, GlyphSlot, KeyHash> _slots;
  bool _reportedFull = false;
};

}  // namespace engine::text
