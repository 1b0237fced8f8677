#pragma once
#include "zorvik/data/DataFileResult.h"
#include "zorvik/data/ICloudSave.h"
#include "zorvik/data/LoadDataRoutine.h"
#include "zorvik/data/StorageHooks.h"
#include "zorvik/data/playerDataClass.h"

#include "engine/storage/Paths.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Keeps the player record (Data_Vault::playerData) in the local save file and a copy in
// the cloud, loads it at boot, creates a new player's record, deletes the player's data
// and reads the two shipped data files.
//
// The local file is replaced atomically, and the previous good file is kept next to it
// as a backup; a damaged or unreadable file is moved aside (never deleted) and the backup
// is loaded and made the main file again at once.
class StorageManagerClass {
 public:
  enum class dataSavedNotification { Hide = 0, Show = 1 };

  static constexpr const char* kPlayerFile = "/playerFile.dat";
  static constexpr const char* kBackupSuffix = ".bak";
  static constexpr const char* kLinksDictFile = "/linksDict.json";
  static constexpr const char* kAssetBundlesFile = "/assetBundles.json";
  // The toast shown when the local file could not be written.
  static constexpr const char* kSaveFailedKey = "dKey_msgTxt_progressNotSaved";
  static constexpr const char* kSaveFailedText = "Your progress could not be saved.";

  // `cloud` may be empty (no cloud-save manager on this platform). Removes what saves of
  // crashed processes left behind in the data folder.
  StorageManagerClass(engine::Paths paths, std::shared_ptr<ICloudSave> cloud, StorageHooks hooks = {});
  StorageManagerClass(const StorageManagerClass&) = delete;
  StorageManagerClass& operator=(const StorageManagerClass&) = delete;

  // Set once a load has produced a record in this process.
  bool fileLoaded = false;

  // Whether a player record is kept here: the save file or its backup.
  bool IsThereAFileToLoad() const;
  // Writes the record to the local file, then the cloud copy when signed in (even when the
  // local write failed; that failure is logged and told to the player with a toast).
  void SaveData(dataSavedNotification showNotifs);
  // Starts the boot load; the caller advances the routine every frame until it finishes.
  // The routine must not outlive this manager (it stops by itself if it does).
  std::unique_ptr<LoadDataRoutine> LoadData();
  void SaveData_NewUser(const std::string& _playerName);
  // Deletes the file and its backup.
  void DeleteLocalFile();
  // Deletes the cloud copy (when signed in) and the local file, then reloads the boot
  // scene. When the cloud deletion fails nothing is deleted.
  void DeleteData();
  // Installs the record parsed from its JSON text; a text that does not parse is logged
  // and the current record stays. Returns whether the text was installed.
  bool StringToDataVault(std::string_view _string);
  // The live record (no copy).
  playerDataClass& DataVaultToPlayerData();
  DataFileResult PrepareLinksDict();
  DataFileResult prepareAssetBundlesList();
  // The folder the catalogue is read from instead of the streaming-assets folder: the
  // built content folder, whose catalogue records each bundle's size and digest.
  void setCatalogueFolder(std::string folder) { _catalogueFolder = std::move(folder); }

  std::string playerFilePath() const;
  std::string backupFilePath() const;
  ICloudSave* cloud() const { return _cloud.get(); }

  // Used by the load routine.
  // Writes the live record; false (logged, toast shown) when it did not reach the disk.
  bool writeLocalFile();
  // The record of the save file, else of the backup, which then becomes the save file
  // again; values out of the game's ranges are clamped. Nothing when neither loads.
  std::optional<playerDataClass> readLocalFile();
  void hook_toast(const std::string& message);
  void hook_processLivesRecovery(playerDataClass& record);
  void hook_fileLoaded(const std::string& playerName);
  std::string localizedText(const std::string& keyName, const std::string& english) const;

 private:
  std::chrono::sys_seconds now() const;
  void keepBackupOfCurrentFile(std::string_view newBytes);
  std::optional<playerDataClass> readBackupAndRestore(bool mayReplaceMain);
  std::optional<playerDataClass> restoreFromBackup(playerDataClass record, std::string_view bytes,
                                                   bool mayReplaceMain);
  bool exists(const std::string& path) const;
  bool signedIn() const { return _cloud && _cloud->gpg_initialized_ok(); }

  engine::Paths _paths;
  std::shared_ptr<ICloudSave> _cloud;
  StorageHooks _hooks;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // weakly held by callbacks
  std::string _catalogueFolder;
  bool _toldOfForeignBackup = false;  // logged once, not on every save
};
