#pragma once
// One glyph atlas page as the renderer sees it: single-channel coverage (one byte per
// pixel, rows top to bottom, no padding between rows) and a dirty flag that says the
// pixels changed since the renderer last uploaded them.
#include <cstdint>
#include <vector>

namespace engine::text {

struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height coverage values
  bool dirty = false;

  // Shelf packing state: glyphs fill rows left to right; a new shelf opens below when full.
  int shelfY = 0;
  int shelfHeight = 0;
  int cursorX = 0;
};

}  // namespace engine::text
