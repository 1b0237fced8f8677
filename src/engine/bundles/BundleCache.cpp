/*
 * Maps a bundle's name and version to files under the cache root and moves, finds and deletes them
 * there. Every per-bundle method gets its paths from pathOf, so a bad name or version stops before
 * the disk is touched. A download goes through prepareFolder, is written to the incoming path by
 * the caller, and becomes visible to contains only through admit.
 */
#include "engine/bundles/BundleCache.h"

#include <filesystem>

#include "engine/bundles/BundlePaths.h"
#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> BundleCache::pathOf(const std::string& name, int version) const {
  // A plain name has no '/' and no leading '.', so the joined path cannot climb out of the root.
  if (!bundle_paths::isPlainName(name) || version < 0 || version > 65535) return std::nullopt;
  return root_ + "/" + name + "/" + std::to_string(version) + "/" + name;
}

std::optional<std::string> BundleCache::incomingPathOf(const std::string& name, int version) const {
  auto path = pathOf(name, version);
  // The incoming file sits in the same folder as the final one, so admit only has to rename it.
  if (path) *path += ".incoming";
  return path;
}

bool BundleCache::contains(const std::string& name, int version) const {
  auto path = pathOf(name, version);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

bool BundleCache::prepareFolder(const std::string& name, int version) const {
  auto path = pathOf(name, version);
  if (!path) return false;
  std::error_code ec;
  fs::create_directories(fs::path(*path).parent_path(), ec);
  if (ec) {
    log::error("BundleCache : \ncannot make the cache folder for {} version {}: {}", name, version,
               ec.message());
    return false;
  }
  return true;
}

bool BundleCache::admit(const std::string& name, int version) const {
  auto path = pathOf(name, version);
  auto incoming = incomingPathOf(name, version);
  if (!path || !incoming) return false;
  std::error_code ec;
  fs::rename(*incoming, *path, ec);
  if (ec) {
    log::error("BundleCache : \ncannot keep {} version {} in the cache: {}", name, version, ec.message());
    // The error is logged first because this call overwrites ec.
    fs::remove(*incoming, ec);
    return false;
  }
  return true;
}

void BundleCache::remove(const std::string& name, int version) const {
  std::error_code ec;
  if (auto path = pathOf(name, version)) fs::remove(*path, ec);
  if (auto incoming = incomingPathOf(name, version)) fs::remove(*incoming, ec);
}

bool BundleCache::clear() const {
  std::error_code ec;
  if (!fs::exists(root_, ec)) return true;
  fs::remove_all(root_, ec);
  if (ec) {
    log::error("BundleCache : \ncannot empty the cache {}: {}", root_, ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
