#pragma once
// Writes a bundle archive: the manifest first, then the entries in path order, each
// compressed the same way with a fixed date and fixed permissions, so the same contents
// always give the same bytes (and the same SHA-256 in the catalogue).
#include <string>
#include <vector>

#include "engine/bundles/BundleManifest.h"

namespace engine {

class BundleWriter {
 public:
  explicit BundleWriter(std::string bundleName) { manifest_.name = std::move(bundleName); }

  // False, with `error` set, for a name or path a bundle may not hold or one given twice.
  bool addScene(const std::string& name, std::string bytes, std::string& error);
  bool addTemplate(const std::string& name, std::string bytes, std::string& error);
  bool addFile(const std::string& path, std::string bytes, std::string& error);

  const BundleManifest& manifest() const { return manifest_; }

  // Writes the archive through a temporary file renamed over `path`; false with `error`.
  bool write(const std::string& path, std::string& error) const;

 private:
  bool add(std::vector<BundleManifestEntry>& list, std::string name, std::string path, std::string bytes,
           std::string& error);

  BundleManifest manifest_;
  std::vector<std::pair<std::string, std::string>> contents_;  // path → bytes
};

}  // namespace engine
