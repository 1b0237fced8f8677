#pragma once
#include <cstdint>

namespace engine::text {

// Where a rasterised glyph lives in the atlas and how it sits on the pen position.
struct GlyphSlot {
  uint32_t page = 0;
  int x = 0;  // pixel rectangle in the page
  int y = 0;
  int width = 0;  // 0 for blank glyphs (spaces): nothing to draw
  int height = 0;
  int bearingX = 0;  // left edge relative to the pen
  int bearingY = 0;  // top edge above the baseline
};

}  // namespace engine::text
