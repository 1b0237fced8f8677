#pragma once
#include "zorvik/data/assetBundlesClass.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Parsers of the two read-only data files that ship with the game.
class DataFileReader {
 public:
  // "linksDict.json": a JSON array of {"name", "link"} objects; names must be unique.
  static std::optional<std::map<std::string, std::string>> parseLinksDict(std::string_view text,
                                                                          std::string& reason);
  // "assetBundles.json": the content catalogue.
  static std::optional<assetBundlesClass> parseAssetBundles(std::string_view text, std::string& reason);
};
