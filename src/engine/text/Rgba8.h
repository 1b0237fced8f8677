#pragma once
#include <cstdint>

namespace engine::text {

// A straight (not premultiplied) 8-bit colour.
struct Rgba8 {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

}  // namespace engine::text
