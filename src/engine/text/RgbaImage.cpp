/*
 * Stores straight RGBA bytes, four per pixel, and blends coverage-weighted colours into them.
 * Sizes below zero become zero, giving an empty image whose pixels all count as outside.
 */
#include "engine/text/RgbaImage.h"

#include <algorithm>

namespace engine::text {

RgbaImage::RgbaImage(int width, int height, Rgba8 fillColour)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4) {
  fill(fillColour);
}

void RgbaImage::fill(Rgba8 c) {
  for (size_t i = 0; i + 3 < _pixels.size(); i += 4) {
    _pixels[i] = c.r;
    _pixels[i + 1] = c.g;
    _pixels[i + 2] = c.b;
    _pixels[i + 3] = c.a;
  }
}

Rgba8 RgbaImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Rgba8{0, 0, 0, 0};
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return Rgba8{p[0], p[1], p[2], p[3]};
}

void RgbaImage::blend(int x, int y, Rgba8 c, uint8_t coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height || coverage == 0) return;
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  // Alpha 255 at coverage 128 gives about 0.502, which turns opaque black under white into grey
  // 128.
  const float sa = static_cast<float>(c.a) * static_cast<float>(coverage) / (255.0f * 255.0f);
  const float da = static_cast<float>(p[3]) / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  // Both source and destination are fully transparent; going on would divide by zero.
  if (oa <= 0.0f) return;
  auto mix = [&](uint8_t s, uint8_t d) {
    // Dividing by the result alpha keeps the colour straight: over a transparent pixel the source
    // colour comes out unchanged, not darkened.
    const float v = (static_cast<float>(s) * sa + static_cast<float>(d) * da * (1.0f - sa)) / oa;
    return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  };
  p[0] = mix(c.r, p[0]);
  p[1] = mix(c.g, p[1]);
  p[2] = mix(c.b, p[2]);
  p[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
}

}  // namespace engine::text
