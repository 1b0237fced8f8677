#pragma once
#include <string>
#include <string_view>

// UTF-8 checks for texts that come from files and the cloud copy.
class Utf8 {
 public:
  // Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
  static bool isValid(std::string_view text);
  // The text with every ill-formed sequence replaced by U+FFFD.
  static std::string sanitized(std::string_view text);
};
