#pragma once
#include "zorvik/data/assetBundleClass.h"

#include <string>
#include <vector>

// The downloadable content catalogue.
struct assetBundlesClass {
  std::string releaseUrl;
  std::string developmentUrl;
  std::vector<assetBundleClass> startAssets;  // needed before the world map opens
  std::vector<assetBundleClass> otherAssets;  // chapter bundles, fetched on demand

  bool operator==(const assetBundlesClass&) const = default;
};
