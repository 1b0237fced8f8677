/*
 * Decides by plain text checks, without touching the disk, whether a path or name from a bundle
 * may be used.
 */
#include "engine/bundles/BundlePaths.h"

#include <cctype>

namespace engine::bundle_paths {

bool isConfinedEntryPath(std::string_view path) {
  if (path.empty() || path.size() > 255) return false;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
  }
  std::size_t start = 0;
  // Each turn checks one segment: "a/../b" passes "a" and fails at "..", while a leading, doubled
  // or trailing '/' gives an empty segment and fails.
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    // isalnum is undefined for negative values, which a plain char can hold.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '_' && c != '-' && c != '.' && c != ' ') return false;
  }
  return true;
}

}  // namespace engine::bundle_paths
