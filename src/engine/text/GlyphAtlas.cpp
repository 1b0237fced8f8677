/*
 * Looks each glyph up by its key and, on a miss, has FreeType render it and copies the bitmap into
 * a page. Pages fill in shelves: boxes go left to right along a row as high as its tallest box,
 * then a new row opens below. Blank and unrenderable glyphs are stored as zero-sized slots, while
 * a missing face or a lack of room stores nothing.
 */
#include "engine/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

namespace engine::text {

namespace {
// Empty pixels around each glyph so linear filtering never samples a neighbour.
constexpr int kPadding = 1;
}  // namespace

// No page is allocated here; the first glyph with pixels opens one.
GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : _pageSize(std::clamp(pageSize, 64, 8192)), _maxPages(std::max(1, maxPages)) {}

void GlyphAtlas::markClean(size_t index) {
  if (index < _pages.size()) _pages[index].dirty = false;
}

// Slots name their page by index, so both go together, and slots handed out earlier no longer
// apply. Resetting the flag lets the next shortage be logged again.
void GlyphAtlas::clear() {
  _pages.clear();
  _slots.clear();
  _reportedFull = false;
}

std::optional<GlyphSlot> GlyphAtlas::glyph(FontLibrary& fonts, FontRef font, uint32_t glyphId,
                                           int pixelSize) {
  // The upper bound also keeps the cast to the key's 16-bit size lossless.
  if (!font.valid() || pixelSize <= 0 || pixelSize > 4096) return std::nullopt;
  const Key key{font.face, glyphId, static_cast<uint16_t>(pixelSize), font.embolden};
  if (auto it = _slots.find(key); it != _slots.end()) return it->second;
  return rasterise(fonts, key);
}

bool GlyphAtlas::place(int width, int height, uint32_t& page, int& x, int& y) {
  // Refused up front, so that an oversized box does not open a page it cannot use.
  if (width > _pageSize || height > _pageSize) return false;
  auto fits = [&](AtlasPage& p) {
    // At cursorX 1000 on a 1024 px page, a 30 px box would end at 1030, so it starts at x 0 of the
    // next shelf.
    if (p.cursorX + width > p.width) {  // open the next shelf
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
      p.cursorX = 0;
    }
    if (p.shelfY + height > p.height) return false;
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += width;
    p.shelfHeight = std::max(p.shelfHeight, height);
    return true;
  };
  // Only the newest page takes glyphs: older pages are full to within one shelf.
  if (!_pages.empty() && fits(_pages.back())) {
    page = static_cast<uint32_t>(_pages.size() - 1);
    return true;
  }
  if (static_cast<int>(_pages.size()) >= _maxPages) return false;
  AtlasPage fresh;
  fresh.width = _pageSize;
  fresh.height = _pageSize;
  fresh.pixels.assign(static_cast<size_t>(_pageSize) * _pageSize, 0);
  _pages.push_back(std::move(fresh));
  page = static_cast<uint32_t>(_pages.size() - 1);
  return fits(_pages.back());
}

std::optional<GlyphSlot> GlyphAtlas::rasterise(FontLibrary& fonts, const Key& key) {
  const FontFace* face = fonts.face(FontRef{key.face, key.embolden});
  if (face == nullptr) return std::nullopt;
  FT_Face ft = face->ftFace();
  GlyphSlot slot;
  // One face serves all sizes, so the size is set before each load; width 0 means the same as the
  // height.
  FT_Error err = FT_Set_Pixel_Sizes(ft, 0, key.size);
  if (err == 0) err = FT_Load_Glyph(ft, key.glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP);
  // FT_LOAD_NO_BITMAP leaves an outline to thicken, which has to happen before rendering.
  if (err == 0 && key.embolden) FT_GlyphSlot_Embolden(ft->glyph);
  if (err == 0) err = FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL);
  if (err != 0) {
    // Remembered as blank so a broken glyph costs one error, not one per frame.
    log::error("GlyphAtlas: cannot render glyph {} of {} at {} px (FreeType error {})", key.glyph,
               face->path(), key.size, err);
    _slots.emplace(key, slot);
    return slot;
  }
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  slot.bearingX = ft->glyph->bitmap_left;
  slot.bearingY = ft->glyph->bitmap_top;
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  if (w == 0 || h == 0) {
    _slots.emplace(key, slot);
    return slot;
  }
  int x = 0;
  int y = 0;
  if (!place(w + 2 * kPadding, h + 2 * kPadding, slot.page, x, y)) {
    if (!_reportedFull) {
      log::error("GlyphAtlas: all {} pages of {} px are full; further glyphs are not drawn", _maxPages,
                 _pageSize);
      _reportedFull = true;
    }
    return std::nullopt;
  }
  // A 10 px wide glyph reserves 12 px: placed at 0 it covers columns 1 to 10, and its right
  // neighbour starts at 13.
  slot.x = x + kPadding;
  slot.y = y + kPadding;
  slot.width = w;
  slot.height = h;
  // Taken only after place(), which may grow the vector and move the pages.
  AtlasPage& page = _pages[slot.page];
  for (int row = 0; row < h; ++row) {
    // A negative pitch means rows stored bottom to top: with 3 rows and pitch -4, the top row is
    // read from offset 8.
    const unsigned char* src = bitmap.pitch >= 0
                                   ? bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch
                                   : bitmap.buffer + static_cast<ptrdiff_t>(h - 1 - row) * -bitmap.pitch;
    uint8_t* dst = page.pixels.data() + static_cast<size_t>(slot.y + row) * page.width + slot.x;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::memcpy(dst, src, static_cast<size_t>(w));
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      // One bit per pixel, leftmost in the high bit: column 10 is tested in byte 1 with mask 0x20.
      for (int col = 0; col < w; ++col) dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
    }
  }
  page.dirty = true;
  _slots.emplace(key, slot);
  return slot;
}

}  // namespace engine::text
