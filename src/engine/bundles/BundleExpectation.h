#pragma once
// What the content catalogue says a bundle must be. An archive is used only when its
// SHA-256 matches and, where the catalogue records a size (not negative), its size too.
#include <cstdint>
#include <string>

namespace engine {

struct BundleExpectation {
  std::string name;
  int version = 0;  // 0 to 65535
  std::string sha256;
  std::int64_t size = -1;
};

}  // namespace engine
