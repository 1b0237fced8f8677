/*
 * Checks the path from laid-out text to pixels to a PNG file, and the UTF-8 decoder that text
 * input relies on. Files are read back with stb_image, compiled privately into this test, so the
 * writer is judged by an independent reader. File tests share a fixture that gives each its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/log/Log.h"
#include "engine/text/PngWriter.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextSystem.h"
#include "engine/text/Utf8.h"

using namespace engine::text;

// Black text on white lets one channel tell ink from paper. Pixels above 128 count as paper, which
// skips faint antialiased edges, and the small margins allow ink to overhang the measured box
// slightly.
TEST(Rasterizer, InkStaysInsideTheMeasuredBox) {
  TextSystem system;
  TextBlock b;
  b.text = "Hello, Zorvik";
  b.rect = {20, 10, 0, 0};
  b.sizePx = 30;
  b.color = Rgba8{0, 0, 0, 255};
  const LaidOutText out = system.layout(b);
  RgbaImage image(320, 80, Rgba8{255, 255, 255, 255});
  TextRasterizer::draw(out, system.atlas(), image);
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y).r > 128) continue;
      ++inked;
      EXPECT_GE(x, out.x - 2);
      EXPECT_LE(x, out.x + out.width + 2);
      EXPECT_GE(y, out.y - 1);
      EXPECT_LE(y, out.y + out.height + 1);
    }
  }
  // Without a minimum, a blank image would pass every bounds check above.
  EXPECT_GT(inked, 200);
}

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps the tests of one run out of each other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("zorvik-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(PngWriterTest, WritesAPngFile) {
  RgbaImage image(8, 4, Rgba8{10, 20, 30, 255});
  const std::string path = (dir / "out.png").string();
  ASSERT_TRUE(engine::PngWriter::write(path, image.width(), image.height(), 4, image.data()));
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // The buffer has no terminating zero, so both strings are built with an explicit length of 8.
  EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(PngWriterTest, EveryChannelCountReadsBackPixelForPixel) {
  // Rows padded past their pixels (a stride) must not leak padding into the picture.
  constexpr int kWidth = 7, kHeight = 5, kPad = 3;
  for (int channels = 1; channels <= 4; ++channels) {
    // With 3 channels a row is 21 bytes of pixels plus 3 of padding, 24 in all. The padding stays
    // 0xEE, so a writer that ignored the stride would shift every row after the first.
    const int stride = kWidth * channels + kPad;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(stride) * kHeight, 0xEE);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth * channels; ++x)
        pixels[y * stride + x] = static_cast<uint8_t>(y * 37 + x * 11);
    const std::string path = (dir / ("c" + std::to_string(channels) + ".png")).string();
    ASSERT_TRUE(engine::PngWriter::write(path, kWidth, kHeight, channels, pixels.data(), stride));
    int w = 0, h = 0, n = 0;
    // Passing 0 keeps the file's own channel count, which `n` then reports.
    stbi_uc* back = stbi_load(path.c_str(), &w, &h, &n, 0);
    ASSERT_NE(back, nullptr) << channels << " channels";
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(n, channels);
    // The picture read back has no padding: with 3 channels, row 1 starts at byte 21 there and at
    // byte 24 in the source. Mismatches are counted so that a bad file gives one failure, not one
    // per byte.
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth * channels; ++x)
        wrong += back[y * kWidth * channels + x] != pixels[y * stride + x];
    EXPECT_EQ(wrong, 0) << channels << " channels";
    stbi_image_free(back);
  }
}

TEST_F(PngWriterTest, BadArgumentsFailAndKeepTheOldFile) {
  const std::string path = (dir / "keep.png").string();
  RgbaImage image(2, 2);
  ASSERT_TRUE(engine::PngWriter::write(path, 2, 2, 4, image.data()));
  const auto size = std::filesystem::file_size(path);
  engine::log::setStderrEnabled(false);
  // In turn: no data, zero width, five channels, a stride of 3 where a row needs 2 * 4 = 8 bytes,
  // and a folder that does not exist. The first four aim at the existing file, whose size must not
  // change.
  EXPECT_FALSE(engine::PngWriter::write(path, 2, 2, 4, nullptr));
  EXPECT_FALSE(engine::PngWriter::write(path, 0, 2, 4, image.data()));
  EXPECT_FALSE(engine::PngWriter::write(path, 2, 2, 5, image.data()));
  EXPECT_FALSE(engine::PngWriter::write(path, 2, 2, 4, image.data(), 3));
  EXPECT_FALSE(engine::PngWriter::write((dir / "missing-folder" / "x.png").string(), 2, 2, 4, image.data()));
  engine::log::setStderrEnabled(true);
  EXPECT_EQ(std::filesystem::file_size(path), size);
}

TEST(Utf8, DecodesAndMarksMalformedInput) {
  struct Case {
    std::string bytes;
    std::u32string codepoints;
    bool valid;
  };
  // Each rejected byte in these cases yields one U+FFFD: the four bytes that would spell U+110000
  // give four marks, not one.
  const Case cases[] = {
      {"a\u00E9\u4E16\U0001F600", U"a\u00E9\u4E16\U0001F600", true},
      {"\xC3", U"\uFFFD", false},                                // truncated
      {"\xC0\xAF", U"\uFFFD\uFFFD", false},                      // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},            // surrogate
      {"a\x80z", U"a\uFFFDz", false},                            // stray continuation
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", false},            // overlong, three bytes
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // above U+10FFFF
      {"\xF5\x80", U"\uFFFD\uFFFD", false},                      // no such lead byte
  };
  for (const Case& c : cases) {
    const Utf8::Decoded d = Utf8::decode(c.bytes);
    EXPECT_EQ(d.codepoints, c.codepoints);
    EXPECT_EQ(d.valid, c.valid);
    // Every code point, replacement marks included, has a byte offset; `a\x80z` gives three of
    // each.
    EXPECT_EQ(d.byteOffsets.size(), d.codepoints.size());
    // The checks for outside text (save files, the cloud copy) agree with the decoder.
    EXPECT_EQ(Utf8::isValid(c.bytes), c.valid);
    // Sanitizing must equal decoding and encoding again, so `a\x80z` grows from 3 bytes to 5, as
    // U+FFFD takes three.
    EXPECT_EQ(Utf8::sanitized(c.bytes), Utf8::encode(c.codepoints));
    // Malformed bytes are lost in decoding, so only valid input can make the round trip.
    if (c.valid) {
      EXPECT_EQ(Utf8::encode(d.codepoints), c.bytes);
    }
  }
}
