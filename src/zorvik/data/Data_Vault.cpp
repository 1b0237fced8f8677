/*
 * Gives Data_Vault's static members their single definition, each starting from its defaults.
 */
#include "zorvik/data/Data_Vault.h"

playerDataClass Data_Vault::playerData;
DataVault_TempLevelClass Data_Vault::tempLevel;
ConstantsClass Data_Vault::constants;
std::map<std::string, std::string> Data_Vault::linksDict;
assetBundlesClass Data_Vault::assetBundles;
