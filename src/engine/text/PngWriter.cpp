/*
 * Checks the arguments, streams the rows through libpng into a temporary file, and moves that file
 * over the target once it is complete. The encoder neither closes nor deletes the file; write()
 * owns it and cleans up on each failure path after opening it.
 */
#include "engine/text/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Row by row into the open file: a screenshot needs no second copy of the image, filtered
// or compressed, in memory. libpng reports errors by longjmp, so nothing here has a
// destructor.
bool encode(std::FILE* file, int width, int height, int channels, const uint8_t* pixels, std::size_t stride) {
  // Indexed by channels - 1, so the caller must have checked that channels is 1 to 4.
  static constexpr int kColorType[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                       PNG_COLOR_TYPE_RGB_ALPHA};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call jumps back here with a non-zero value, so this branch frees
  // the structures for all of them. It also takes a null info.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               kColorType[channels - 1], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Stepping by stride skips padding at the row ends; libpng reads only width * channels bytes of
  // each row.
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::size_t>(y) * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PngWriter::write(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                      int stride) {
  // The size limit keeps width * channels at 262140 or less, well inside an int. A negative stride
  // is refused too, being less than a row.
  if (pixels == nullptr || width <= 0 || height <= 0 || channels < 1 || channels > 4 || width > 65535 ||
      height > 65535 || (stride != 0 && stride < width * channels)) {
    log::error("PngWriter: bad image for \"{}\" ({}x{}, {} channels, stride {})", path, width, height,
               channels, stride);
    return false;
  }
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    log::error("PngWriter: cannot create \"{}\"", temp);
    return false;
  }
  const bool written = encode(file, width, height, channels, pixels,
                              static_cast<std::size_t>(stride == 0 ? width * channels : stride));
  // Closing flushes buffered data, so a full disk may show only here. It runs whether or not
  // encoding worked, before the file is removed or renamed.
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!written || !closed) {
    log::error("PngWriter: writing \"{}\" failed", temp);
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Logged before the removal, which overwrites ec.
    log::error("PngWriter: cannot move \"{}\" to \"{}\": {}", temp, path, ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
