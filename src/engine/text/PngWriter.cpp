#include "engine/text/PngWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool PngWriter::write(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                      int stride) {
  if (pixels == nullptr || width <= 0 || height <= 0 || channels < 1 || channels > 4 || width > 65535 ||
      height > 65535 || (stride != 0 && stride < width * channels)) {
    log::error("PngWriter: bad image for \"{}\" ({}x{}, {} channels, stride {})", path, width, height,
               channels, stride);
    return false;
  }
  std::vector<unsigned char> encoded;
  if (stbi_write_png_to_func(appendBytes, &encoded, width, height, channels, pixels,
                             stride == 0 ? width * channels : stride) == 0 ||
      encoded.empty()) {
    log::error("PngWriter: encoding \"{}\" failed", path);
    return false;
  }
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    log::error("PngWriter: cannot create \"{}\"", temp);
    return false;
  }
  const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!written || !closed) {
    log::error("PngWriter: writing \"{}\" failed", temp);
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    log::error("PngWriter: cannot move \"{}\" to \"{}\": {}", temp, path, ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
