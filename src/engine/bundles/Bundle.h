#pragma once
// An opened, verified bundle held in memory: its scenes and templates by name and its
// other files by path. Only BundleArchive makes one, after every check has passed, so a
// Bundle never holds unverified bytes.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/BundleManifest.h"

namespace engine {

class Bundle {
 public:
  Bundle(BundleManifest manifest, std::map<std::string, std::string> entries, int version)
      : manifest_(std::move(manifest)), entries_(std::move(entries)), version_(version) {}

  const std::string& name() const { return manifest_.name; }
  int version() const { return version_; }
  const BundleManifest& manifest() const { return manifest_; }

  bool hasScene(const std::string& name) const { return find(manifest_.scenes, name) != nullptr; }
  std::optional<std::string> sceneText(const std::string& name) const;
  std::optional<std::string> templateText(const std::string& name) const;
  std::optional<std::string> file(const std::string& path) const;
  std::vector<std::string> sceneNames() const;
  std::vector<std::string> templateNames() const;

 private:
  static const BundleManifestEntry* find(const std::vector<BundleManifestEntry>& list,
                                         const std::string& name);
  std::optional<std::string> entry(const std::string& path) const;

  BundleManifest manifest_;
  std::map<std::string, std::string> entries_;  // path → bytes
  int version_;
};

}  // namespace engine
