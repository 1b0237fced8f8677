#pragma once
// Writes 8-bit images as PNG files (libpng, a row at a time). Shared by the text tools and the
// renderer's screenshots. The file is written next to its final name and then renamed, so
// a failed write never leaves a half-written PNG in place of a good one.
#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
 public:
  // `channels` 1 (grey), 2 (grey+alpha), 3 (RGB) or 4 (RGBA); `stride` in bytes, 0 for
  // tightly packed rows. Returns false (logged) on bad arguments or I/O failure.
  static bool write(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                    int stride = 0);
};

}  // namespace engine
