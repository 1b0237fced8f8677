#pragma once
#include <string>

// One entry of the content catalogue.
struct assetBundleClass {
  std::string fileName;
  std::string title;
  std::string version;  // integer text, 0 to 65535
  std::string size;     // bytes as integer text; negative when not recorded
  std::string sha256 = {};  // hex SHA-256 of the archive; a bundle that does not match is refused

  bool operator==(const assetBundleClass&) const = default;
};
