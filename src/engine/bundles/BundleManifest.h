#pragma once
// The table of contents every bundle carries as "manifest.json": the bundle's name and,
// for each scene, template and other file, where it sits in the archive with its size
// and SHA-256. An archive holds nothing but its manifest and the entries listed in it.
//
//   {"format": 1, "name": "chapter_1",
//    "scenes":    [{"name": "Level_1", "path": "scenes/Level_1.json", "size": 812, "sha256": "…"}],
//    "templates": [{"name": "Bowl", "path": "templates/Bowl.json", "size": 96, "sha256": "…"}],
//    "files":     [{"path": "sounds/wind.wav", "size": 4410, "sha256": "…"}]}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BundleManifestEntry {
  std::string name;  // scenes and templates: the name they load by; files: ""
  std::string path;  // inside the archive
  std::int64_t size = 0;
  std::string sha256;

  bool operator==(const BundleManifestEntry&) const = default;
};

struct BundleManifest {
  static constexpr const char* kEntryPath = "manifest.json";
  static constexpr int kFormat = 1;

  std::string name;
  std::vector<BundleManifestEntry> scenes;
  std::vector<BundleManifestEntry> templates;
  std::vector<BundleManifestEntry> files;

  // Every check a downloaded manifest needs: shape, plain names, confined paths, digests,
  // no path or name listed twice. Nothing on failure, with `reason` set.
  static std::optional<BundleManifest> parse(std::string_view text, std::string& reason);
  // Stable text (keys and entries in a fixed order), so equal contents give equal bytes.
  std::string toJson() const;

  // Every entry of the three lists, scenes first.
  std::vector<const BundleManifestEntry*> allEntries() const;

  bool operator==(const BundleManifest&) const = default;
};

}  // namespace engine
