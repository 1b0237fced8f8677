#pragma once
// UTF-8 <-> UTF-32 conversion. Text enters and leaves the engine as UTF-8; shaping and
// bidi work on code points, and layout keeps each code point's byte offset so results
// (carets, clusters) can point back into the caller's string.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

class Utf8 {
 public:
  struct Decoded {
    std::u32string codepoints;
    std::vector<uint32_t> byteOffsets;  // one per code point: where it starts in the input
    bool valid = true;                  // false when malformed bytes were replaced by U+FFFD
  };

  // Malformed sequences (bad lead or continuation bytes, overlongs, surrogates, values
  // above U+10FFFF) become U+FFFD, one per offending byte, and clear `valid`.
  static Decoded decode(std::string_view utf8);
  // Whether `decode` would replace nothing.
  static bool isValid(std::string_view utf8);
  // The text with every malformed byte replaced by U+FFFD, as `decode` reads it.
  static std::string sanitized(std::string_view utf8);
  static std::string encode(std::u32string_view codepoints);
  static void append(std::string& out, char32_t codepoint);
};

}  // namespace engine::text
