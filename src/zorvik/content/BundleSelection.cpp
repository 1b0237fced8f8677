/*
 * Turns the catalogue's text entries into numbers, keys and addresses, and picks bundles from its
 * two lists. The functions keep no state: presence comes in through the isPresent callback, and
 * unreadable text becomes an empty optional or -1 instead of an exception.
 */
#include "zorvik/content/BundleSelection.h"

#include <charconv>

namespace {

// The whole text must be one decimal number that fits 64 bits: "12" gives 12, while "", " 12",
// "+12" and "12a" give nothing.
std::optional<std::int64_t> parseInteger(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string BundleSelection::bundleKey(const std::string& fileName, int version) {
  return fileName + "_" + std::to_string(version);
}

std::optional<int> BundleSelection::parseVersion(const std::string& text) {
  auto value = parseInteger(text);
  // The range is checked in 64 bits before the cast, so a large value cannot wrap into a valid
  // version: "65535" passes, "65536" does not.
  if (!value || *value < 0 || *value > 65535) return std::nullopt;
  return static_cast<int>(*value);
}

std::int64_t BundleSelection::parseSize(const std::string& text) {
  auto value = parseInteger(text);
  return value && *value >= 0 ? *value : -1;
}

std::string BundleSelection::bundleUrl(const assetBundlesClass& catalogue, const std::string& fileName,
                                       bool development) {
  // The two parts are joined without a separator, so the base address must bring its own.
  return (development ? catalogue.developmentUrl : catalogue.releaseUrl) + fileName;
}

std::string BundleSelection::chapterTitleOf(int levelNum) {
  // Tested from the top down, so the first bound reached decides: 50 gives "Chapter 5", 11 gives
  // "Chapter 2". Zero and negative levels fall through to "Chapter 1".
  if (levelNum > 50) return {};
  if (levelNum >= 41) return "Chapter 5";
  if (levelNum >= 31) return "Chapter 4";
  if (levelNum >= 21) return "Chapter 3";
  if (levelNum >= 11) return "Chapter 2";
  return "Chapter 1";
}

std::vector<assetBundleClass> BundleSelection::forLevel(const assetBundlesClass& catalogue, int levelNum,
                                                        const IsPresent& isPresent) {
  const std::string chapter = chapterTitleOf(levelNum);
  std::vector<assetBundleClass> out;
  for (const assetBundleClass& b : catalogue.otherAssets) {
    const auto version = parseVersion(b.version);
    // An entry with an unreadable version cannot be looked up, so it counts as not present; the
    // same holds for all entries when no callback is given.
    if (version && isPresent && isPresent(b.fileName, *version)) continue;
    // The chapter name may stand anywhere in the title; an empty one takes every entry.
    if (chapter.empty() || b.title.find(chapter) != std::string::npos) out.push_back(b);
  }
  return out;
}

std::vector<assetBundleClass> BundleSelection::startContent(const assetBundlesClass& catalogue,
                                                            const IsPresent& isPresent) {
  std::vector<assetBundleClass> out;
  for (const assetBundleClass& b : catalogue.startAssets) {
    const auto version = parseVersion(b.version);
    if (version && isPresent && isPresent(b.fileName, *version)) continue;
    out.push_back(b);
  }
  return out;
}

std::optional<engine::BundleExpectation> BundleSelection::expectationFor(const assetBundlesClass& catalogue,
                                                                         const std::string& fileName,
                                                                         int version) {
  // Start assets are searched first and the first match wins. Versions are compared as numbers, so
  // "03" matches 3, and an unreadable version matches none.
  for (const auto* list : {&catalogue.startAssets, &catalogue.otherAssets})
    for (const assetBundleClass& b : *list)
      if (b.fileName == fileName && parseVersion(b.version) == version)
        return engine::BundleExpectation{b.fileName, version, b.sha256, parseSize(b.size)};
  return std::nullopt;
}

std::int64_t BundleSelection::totalSize(const std::vector<std::int64_t>& sizes) {
  std::int64_t total = 0;
  // Sizes of 100, -1 and 50 add up to 150; counting the -1 from parseSize would make the total too
  // small.
  for (std::int64_t s : sizes)
    if (s > 0) total += s;
  return total;
}
