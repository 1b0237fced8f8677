/*
 * Turns the JSON text of the link list and of the asset catalogue into typed values, all or
 * nothing. The helpers check the kind of each value they read and throw Refused with a readable
 * message. Each parser catches that, as well as the JSON library's own exceptions, and answers
 * with nullopt plus the message in `reason`. On success `reason` is left untouched, so callers
 * test the returned optional, not the text.
 */
#include "zorvik/data/DataFileReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using nlohmann::json;

// Carries a refusal from a nested helper up to the parser. It is unrelated to json::exception,
// hence the two catch clauses in each parser.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing key and an explicit null count as the same: an error when required, otherwise an empty
// text. A value of another kind, such as a number, is refused even for an optional key.
std::string textOf(const json& object, const char* key, bool required) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) throw Refused(fmt::format("an entry has no \"{}\"", key));
    return {};
  }
  if (!it->is_string()) throw Refused(fmt::format("\"{}\" is not a text", key));
  return it->get<std::string>();
}

// A missing or null list gives an empty vector, but one bad entry refuses the whole file.
std::vector<assetBundleClass> bundles(const json& root, const char* key) {
  std::vector<assetBundleClass> out;
  auto it = root.find(key);
  if (it == root.end() || it->is_null()) return out;
  if (!it->is_array()) throw Refused(fmt::format("\"{}\" is not a list", key));
  for (const json& entry : *it) {
    if (!entry.is_object()) throw Refused(fmt::format("an entry of \"{}\" is not an object", key));
    assetBundleClass b;
    b.fileName = textOf(entry, "fileName", true);
    // textOf lets "" through for a required key, so emptiness needs its own check.
    if (b.fileName.empty()) throw Refused(fmt::format("an entry of \"{}\" has an empty \"fileName\"", key));
    b.title = textOf(entry, "title", false);
    b.version = textOf(entry, "version", false);
    b.size = textOf(entry, "size", false);
    b.sha256 = textOf(entry, "sha256", false);
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> DataFileReader::parseLinksDict(std::string_view text,
                                                                                 std::string& reason) {
  try {
    json root = json::parse(text.begin(), text.end());
    if (!root.is_array()) throw Refused("the file is not a JSON array");
    std::map<std::string, std::string> links;
    for (const json& entry : root) {
      if (!entry.is_object()) throw Refused("an entry is not an object");
      std::string name = textOf(entry, "name", true);
      std::string link = textOf(entry, "link", false);
      // emplace reports false when the name is already there. The name is passed as a copy because
      // the message still needs it.
      if (!links.emplace(name, std::move(link)).second)
        throw Refused(fmt::format("the name \"{}\" appears twice", name));
    }
    return links;
  } catch (const json::exception& e) {
    reason = e.what();
  } catch (const Refused& e) {
    reason = e.what();
  }
  return std::nullopt;
}

std::optional<assetBundlesClass> DataFileReader::parseAssetBundles(std::string_view text,
                                                                   std::string& reason) {
  try {
    json root = json::parse(text.begin(), text.end());
    if (!root.is_object()) throw Refused("the file is not a JSON object");
    assetBundlesClass catalogue;
    catalogue.releaseUrl = textOf(root, "releaseUrl", false);
    catalogue.developmentUrl = textOf(root, "developmentUrl", false);
    catalogue.startAssets = bundles(root, "startAssets");
    catalogue.otherAssets = bundles(root, "otherAssets");
    return catalogue;
  } catch (const json::exception& e) {
    reason = e.what();
  } catch (const Refused& e) {
    reason = e.what();
  }
  return std::nullopt;
}
