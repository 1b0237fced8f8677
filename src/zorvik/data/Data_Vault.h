#pragma once
#include "zorvik/data/ConstantsClass.h"
#include "zorvik/data/DataVault_TempLevelClass.h"
#include "zorvik/data/assetBundlesClass.h"
#include "zorvik/data/playerDataClass.h"

#include <map>
#include <string>

// The one holder of the player's data for the whole process. playerData is replaced as a
// whole by every load, so nobody keeps a reference to it (or to a part of it) across a load.
struct Data_Vault {
  static playerDataClass playerData;
  static DataVault_TempLevelClass tempLevel;
  static ConstantsClass constants;
  static std::map<std::string, std::string> linksDict;
  static assetBundlesClass assetBundles;
};
