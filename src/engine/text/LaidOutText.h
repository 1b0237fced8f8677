#pragma once
// The result of laying out a TextBlock: textured quads grouped by atlas page (one draw call
// per page), the glyphs with their positions for carets and tests, and the measured size.
#include <cstdint>
#include <vector>

#include "engine/text/FontRef.h"
#include "engine/text/Rgba8.h"

namespace engine::text {

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, top-left to bottom-right
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // normalised page coordinates, v down
  Rgba8 color;
};

struct QuadBatch {
  uint32_t page = 0;
  std::vector<GlyphQuad> quads;
};

struct PlacedGlyph {
  FontRef font;
  uint32_t glyphId = 0;     // 0 is .notdef: no installed font had the character
  uint32_t byteOffset = 0;  // start of its cluster in the block's UTF-8 text
  float x = 0;              // pen position on the baseline
  float baseline = 0;
  float advance = 0;
  uint32_t line = 0;
};

struct LaidOutText {
  std::vector<QuadBatch> batches;
  std::vector<PlacedGlyph> glyphs;
  float width = 0;   // widest line
  float height = 0;  // first ascender to last descender
  float x = 0;       // top-left of the measured box
  float y = 0;
  int sizePx = 0;  // size used (after best fit)
  int lineCount = 0;
  bool fits = true;  // inside the rect without cutting a word
  bool rightToLeft = false;
  int missingGlyphs = 0;  // glyphs no font could draw (not drawn)
};

}  // namespace engine::text
