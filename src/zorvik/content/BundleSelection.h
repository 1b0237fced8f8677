#pragma once
// The catalogue's rules shared by the boot and the download panels: bundle keys and
// addresses, which bundles a level or the start needs, the checks a bundle must pass,
// and size totals.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/BundleExpectation.h"
#include "zorvik/data/assetBundlesClass.h"

class BundleSelection {
 public:
  // Whether the bundle of that name and version is loaded already.
  using IsPresent = std::function<bool(const std::string& fileName, int version)>;

  // fileName + "_" + version.
  static std::string bundleKey(const std::string& fileName, int version);
  // The catalogue's version text as a number, 0 to 65535; nothing otherwise.
  static std::optional<int> parseVersion(const std::string& text);
  // The catalogue's size text; -1 when missing, unreadable or negative.
  static std::int64_t parseSize(const std::string& text);
  // (developmentUrl in a development build, else releaseUrl) + fileName.
  static std::string bundleUrl(const assetBundlesClass& catalogue, const std::string& fileName,
                               bool development);

  // "Chapter 1" for levels 1 to 10 … "Chapter 5" for 41 to 50; "" above 50 (every
  // chapter).
  static std::string chapterTitleOf(int levelNum);
  // The chapter bundles a level needs that are not present, in catalogue order.
  static std::vector<assetBundleClass> forLevel(const assetBundlesClass& catalogue, int levelNum,
                                                const IsPresent& isPresent);
  // The start bundles that are not present, in catalogue order.
  static std::vector<assetBundleClass> startContent(const assetBundlesClass& catalogue,
                                                    const IsPresent& isPresent);

  // What the catalogue says the bundle of that name and version must be; nothing when
  // the catalogue does not list it.
  static std::optional<engine::BundleExpectation> expectationFor(const assetBundlesClass& catalogue,
                                                                 const std::string& fileName, int version);

  // The sum of the known sizes in 64 bits; negative sizes (not known) are left out.
  static std::int64_t totalSize(const std::vector<std::int64_t>& sizes);
};
