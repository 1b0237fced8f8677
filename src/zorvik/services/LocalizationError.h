#pragma once
// Raised by the localization lookups that pass their failures on: an unreadable texts file,
// a missing language or key in a plain lookup, a settings store that refused a write.
#include <stdexcept>
#include <string>

class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
