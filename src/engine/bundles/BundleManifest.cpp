/*
 * Converts a bundle manifest between JSON text and its struct. parse checks each entry on its own
 * in readList, then looks across the lists for repeated paths and names; toJson writes the same
 * keys back through writeList. Inside parse a failure is thrown and turned into a reason at one
 * place, so a caller sees either a complete manifest or none.
 */
#include "engine/bundles/BundleManifest.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/bundles/BundlePaths.h"
#include "engine/bundles/Sha256.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

// Thrown for JSON that is well formed but breaks a manifest rule. A type of its own lets parse
// pass its message on as it stands, while errors from the JSON library get a prefix.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<BundleManifestEntry> readList(const ordered_json& root, const char* key, bool named) {
  std::vector<BundleManifestEntry> out;
  auto it = root.find(key);
  // A list that is left out counts as empty; only a key with the wrong type is an error.
  if (it == root.end()) return out;
  if (!it->is_array()) throw Refused(fmt::format("\"{}\" is not a list", key));
  for (const auto& item : *it) {
    if (!item.is_object()) throw Refused(fmt::format("an entry of \"{}\" is not an object", key));
    BundleManifestEntry e;
    if (named) {
      // Presence is tested before each read because operator[] on a const JSON object requires the
      // key to exist.
      if (!item.contains("name") || !item["name"].is_string())
        throw Refused(fmt::format("an entry of \"{}\" has no name", key));
      e.name = item["name"].get<std::string>();
      if (!bundle_paths::isPlainName(e.name))
        throw Refused(fmt::format("\"{}\" lists the name \"{}\", which is not a plain name", key, e.name));
    }
    if (!item.contains("path") || !item["path"].is_string())
      throw Refused(fmt::format("an entry of \"{}\" has no path", key));
    e.path = item["path"].get<std::string>();
    // The manifest's own path is refused as an entry, since it cannot record the digest of the
    // text it is part of.
    if (!bundle_paths::isConfinedEntryPath(e.path) || e.path == BundleManifest::kEntryPath)
      throw Refused(fmt::format("the entry path \"{}\" leaves the bundle or is not allowed", e.path));
    if (!item.contains("size") || !item["size"].is_number_integer() || item["size"].get<std::int64_t>() < 0)
      throw Refused(fmt::format("the entry \"{}\" has no valid size", e.path));
    e.size = item["size"].get<std::int64_t>();
    if (!item.contains("sha256") || !item["sha256"].is_string() ||
        !sha256::isDigest(item["sha256"].get<std::string>()))
      throw Refused(fmt::format("the entry \"{}\" has no valid SHA-256", e.path));
    e.sha256 = item["sha256"].get<std::string>();
    out.push_back(std::move(e));
  }
  return out;
}

ordered_json writeList(const std::vector<BundleManifestEntry>& list, bool named) {
  ordered_json out = ordered_json::array();
  for (const auto& e : list) {
    ordered_json item;
    // Files have no name key, matching readList, so their name stays empty after a round trip.
    if (named) item["name"] = e.name;
    item["path"] = e.path;
    item["size"] = e.size;
    item["sha256"] = e.sha256;
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

std::optional<BundleManifest> BundleManifest::parse(std::string_view text, std::string& reason) {
  try {
    const auto root = ordered_json::parse(text.begin(), text.end());
    if (!root.is_object()) throw Refused("the manifest is not a JSON object");
    if (!root.contains("format") || root["format"] != kFormat)
      throw Refused(fmt::format("the manifest format is not {}", kFormat));
    if (!root.contains("name") || !root["name"].is_string()) throw Refused("the manifest has no name");
    BundleManifest m;
    m.name = root["name"].get<std::string>();
    if (!bundle_paths::isPlainName(m.name))
      throw Refused(fmt::format("the bundle name \"{}\" is not plain", m.name));
    m.scenes = readList(root, "scenes", true);
    m.templates = readList(root, "templates", true);
    m.files = readList(root, "files", false);
    // Paths must be unique across all three lists together, because the opened bundle keeps its
    // contents in one map keyed by path.
    std::set<std::string> paths;
    for (const auto* e : m.allEntries())
      if (!paths.insert(e->path).second)
        throw Refused(fmt::format("the path \"{}\" is listed twice", e->path));
    // Names need to be unique only within their own list, so a scene and a template may both be
    // called "Bowl". Files are left out because their names are all empty and would collide.
    for (const auto* list : {&m.scenes, &m.templates}) {
      std::set<std::string> names;
      for (const auto& e : *list)
        if (!names.insert(e.name).second)
          throw Refused(fmt::format("the name \"{}\" is listed twice", e.name));
    }
    return m;
  } catch (const nlohmann::json::exception& e) {
    reason = std::string("the manifest is not valid JSON: ") + e.what();
  } catch (const Refused& e) {
    reason = e.what();
  }
  return std::nullopt;
}

// ordered_json keeps keys in the order they are inserted, so reordering these lines changes the
// bytes written and any digest taken of them.
std::string BundleManifest::toJson() const {
  ordered_json root;
  root["format"] = kFormat;
  root["name"] = name;
  root["scenes"] = writeList(scenes, true);
  root["templates"] = writeList(templates, true);
  root["files"] = writeList(files, false);
  return root.dump(2) + "\n";
}

std::vector<const BundleManifestEntry*> BundleManifest::allEntries() const {
  std::vector<const BundleManifestEntry*> out;
  for (const auto* list : {&scenes, &templates, &files})
    for (const auto& e : *list) out.push_back(&e);
  return out;
}

}  // namespace engine
