/*
 * Answers lookups on an opened bundle from two members: the manifest says which names and paths
 * exist, and the entry map holds the bytes. A scene or template name is first turned into a path,
 * and that path then fetches the text.
 */
#include "engine/bundles/Bundle.h"

namespace engine {

// The pointer aims into the given list, so it is good only while that list is unchanged.
const BundleManifestEntry* Bundle::find(const std::vector<BundleManifestEntry>& list,
                                        const std::string& name) {
  for (const auto& e : list)
    if (e.name == name) return &e;
  return nullptr;
}

std::optional<std::string> Bundle::entry(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Bundle::sceneText(const std::string& name) const {
  const auto* e = find(manifest_.scenes, name);
  return e ? entry(e->path) : std::nullopt;
}

std::optional<std::string> Bundle::templateText(const std::string& name) const {
  const auto* e = find(manifest_.templates, name);
  return e ? entry(e->path) : std::nullopt;
}

std::optional<std::string> Bundle::file(const std::string& path) const {
  // Only the files list is searched, so a scene's or template's path gives nothing here even
  // though entries_ holds it.
  for (const auto& e : manifest_.files)
    if (e.path == path) return entry(path);
  return std::nullopt;
}

std::vector<std::string> Bundle::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& e : manifest_.scenes) out.push_back(e.name);
  return out;
}

std::vector<std::string> Bundle::templateNames() const {
  std::vector<std::string> out;
  for (const auto& e : manifest_.templates) out.push_back(e.name);
  return out;
}

}  // namespace engine
