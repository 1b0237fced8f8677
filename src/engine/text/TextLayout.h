#pragma once
// Lays out a TextBlock: paragraphs are shaped once (and cached, since shaping does not
// depend on the pixel size), broken into lines at the chosen size, reordered for bidi,
// aligned in the rect and turned into atlas quads.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LaidOutText.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Shaper.h"
#include "engine/text/TextBlock.h"

namespace engine::text {

class TextLayout {
 public:
  // Both must outlive the layout (TextSystem owns all three together).
  TextLayout(FontLibrary& fonts, GlyphAtlas& atlas, size_t cacheLimit = 1024);

  LaidOutText layout(const TextBlock& block);
  size_t cachedParagraphs() const { return _cache.size(); }
  // Forgets every shaped paragraph (the next layout of each text shapes it again).
  void clearCache() { _cache.clear(); }

 private:
  struct Paragraph {
    const ShapedParagraph* shaped = nullptr;
    uint32_t byteStart = 0;
  };
  struct Metrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineGap = 0;
  };
  struct Measure {
    std::vector<LineBreaker::Result> paragraphs;
    int lines = 0;
    float widest = 0;  // px
    float height = 0;  // px
    bool fits = true;
  };

  std::vector<Paragraph> paragraphs(const TextBlock& block);
  const ShapedParagraph& shaped(std::string_view utf8, TextDirection direction, FontRole role, bool bold);
  Measure measure(const std::vector<Paragraph>& paras, const TextBlock& block, const Metrics& m,
                  int size) const;
  int chooseSize(const std::vector<Paragraph>& paras, const TextBlock& block, const Metrics& m) const;
  void place(const std::vector<Paragraph>& paras, const Measure& measured, const TextBlock& block,
             const Metrics& m, int size, LaidOutText& out);
  void emitLine(const ShapedParagraph& p, uint32_t byteStart, const LineBreaker::Line& line,
                uint32_t lineIndex, float x, float baseline, const TextBlock& block, int size,
                LaidOutText& out);

  FontLibrary& _fonts;
  GlyphAtlas& _atlas;
  Shaper _shaper;
  size_t _cacheLimit;
  std::unordered_map<std::string, ShapedParagraph> _cache;
};

}  // namespace engine::text
