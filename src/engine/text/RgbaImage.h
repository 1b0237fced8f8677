#pragma once
// A plain 8-bit RGBA image in memory (rows top to bottom), used by the CPU text rasteriser,
// tools and tests.
#include <cstdint>
#include <vector>

#include "engine/text/Rgba8.h"

namespace engine::text {

class RgbaImage {
 public:
  RgbaImage() = default;
  RgbaImage(int width, int height, Rgba8 fill = Rgba8{0, 0, 0, 0});

  int width() const { return _width; }
  int height() const { return _height; }
  const uint8_t* data() const { return _pixels.data(); }
  uint8_t* data() { return _pixels.data(); }
  void fill(Rgba8 colour);
  Rgba8 pixel(int x, int y) const;  // transparent black outside the image
  // Source-over blend of `colour` with extra coverage 0..255; outside pixels are ignored.
  void blend(int x, int y, Rgba8 colour, uint8_t coverage);

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace engine::text
