#include "zorvik/data/StorageManagerClass.h"

#include "zorvik/data/DataFileReader.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <filesystem>

StorageManagerClass::StorageManagerClass(engine::Paths paths, std::shared_ptr<ICloudSave> cloud,
                                         StorageHooks hooks)
    : _paths(std::move(paths)), _cloud(std::move(cloud)), _hooks(std::move(hooks)) {}

std::string StorageManagerClass::playerFilePath() const { return _paths.persistentDataPath + kPlayerFile; }
std::string StorageManagerClass::backupFilePath() const { return playerFilePath() + kBackupSuffix; }

std::chrono::sys_seconds StorageManagerClass::now() const {
  return _hooks.now ? _hooks.now() : DateTimeText::now();
}

void StorageManagerClass::hook_toast(const std::string& message) {
  if (_hooks.toast) _hooks.toast(message);
}
void StorageManagerClass::hook_processLivesRecovery(playerDataClass& record) {
  if (_hooks.processLivesRecovery) _hooks.processLivesRecovery(record);
}
void StorageManagerClass::hook_fileLoaded(const std::string& playerName) {
  if (_hooks.fileLoaded) _hooks.fileLoaded(playerName);
}

bool StorageManagerClass::IsThereAFileToLoad() const {
  std::error_code ec;
  return std::filesystem::exists(playerFilePath(), ec);
}

void StorageManagerClass::keepBackupOfCurrentFile(std::string_view newBytes) {
  auto current = engine::atomic_file::read(playerFilePath());
  if (!current || *current == newBytes) return;
  // Only a file that still loads is worth keeping; a damaged one would push out a good backup.
  auto decoded = PlayerFileReader::decode(*current);
  if (!decoded.record) {
    engine::log::warn(
        "StorageManagerClass : \nThe current save file does not load ({}); the backup is kept as it is.",
        decoded.reason);
    return;
  }
  if (!engine::atomic_file::write(backupFilePath(), *current))
    engine::log::warn("StorageManagerClass : \nCould not refresh the backup {}", backupFilePath());
}

bool StorageManagerClass::writeLocalFile() {
  std::string bytes = PlayerFileWriter::encode(Data_Vault::playerData);
  if (!engine::Paths::ensureFolder(_paths.persistentDataPath)) {
    engine::log::error("StorageManagerClass : \nSaveData: cannot create the data folder {}",
                       _paths.persistentDataPath);
    return false;
  }
  keepBackupOfCurrentFile(bytes);
  if (!engine::atomic_file::write(playerFilePath(), bytes)) {
    engine::log::error(
        "StorageManagerClass : \nSaveData: could not write {}; the previous file is unchanged.",
        playerFilePath());
    return false;
  }
  return true;
}

void StorageManagerClass::SaveData(dataSavedNotification showNotifs) {
  writeLocalFile();
  if (signedIn())
    _cloud->Save_GooglePlay_GameData(PlayerDataJson::toJson(Data_Vault::playerData),
                                     showNotifs == dataSavedNotification::Show);
}

std::optional<playerDataClass> StorageManagerClass::readLocalFile() {
  const std::string path = playerFilePath();
  auto bytes = engine::atomic_file::read(path);
  if (!bytes) {
    engine::log::error("Failed to deserialize a file {} (Reason: the file is missing or cannot be read)",
                       path);
    return std::nullopt;
  }
  auto decoded = PlayerFileReader::decode(*bytes);
  if (decoded.record) return std::move(decoded.record);
  engine::log::error("Failed to deserialize a file {} (Reason: {})", path, decoded.reason);

  // Keep the damaged file for a later look, out of the way of the next save.
  std::string asideAs = engine::atomic_file::setAside(path);
  if (!asideAs.empty())
    engine::log::warn("StorageManagerClass : \nThe damaged file was moved to {}", asideAs);

  const std::string backup = backupFilePath();
  if (auto backupBytes = engine::atomic_file::read(backup)) {
    auto fromBackup = PlayerFileReader::decode(*backupBytes);
    if (fromBackup.record) {
      engine::log::warn("StorageManagerClass : \nLoaded the backup {} instead.", backup);
      return std::move(fromBackup.record);
    }
    engine::log::error("Failed to deserialize a file {} (Reason: {})", backup, fromBackup.reason);
  }
  return std::nullopt;
}

std::unique_ptr<LoadDataRoutine> StorageManagerClass::LoadData() {
  return std::make_unique<LoadDataRoutine>(*this, _alive);
}

void StorageManagerClass::SaveData_NewUser(const std::string& _playerName) {
  const std::string T = DateTimeText::format(now());
  // Fields are set with emplace: assigning literals to optional texts trips a false
  // -Wrestrict warning in GCC 12 at -O2.
  playerDataClass r;
  r.extras.pathShowers.emplace("3");
  r.extras.timeSlowers.emplace("3");
  r.levelDetails.reserve(50);
  for (int n = 1; n <= 50; ++n) r.levelDetails.push_back({n, "0", "0", n == 50 ? "15" : "2", "0"});
  r.fileLog.rateGame = {"0", T, "0"};
  r.fileLog.lastLoginDateTime.emplace(T);
  r.fileLog.fileStatus.emplace("");
  r.fileLog.playerNameChanges = LogFile_PlayerNameChangesClass{};
  r.creationDateTime.emplace(T);
  r.latestUnlockedLevel.emplace("1");
  r.latestUnlockedChapter.emplace("1");
  r.overallScore.emplace("0");
  r.overallStars.emplace("0");
  r.playerName.emplace(_playerName);
  r.remainingLives.emplace("12");
  r.latestLostLifeDateTime.emplace(T);
  r.livesRecoveryStartDateTime.emplace(T);
  r.livesRecoverySwitch.emplace("0");
  r.diamonds.emplace("1000");
  r.chapterLockingEnabled.emplace("1");
  StringToDataVault(PlayerDataJson::toJson(r));
  SaveData(dataSavedNotification::Hide);
}

void StorageManagerClass::DeleteLocalFile() {
  const std::string path = playerFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!std::filesystem::remove(path, ec) || ec) {
    engine::log::error("DeleteLocalFile: error: {}", ec.message());
    return;
  }
  // The backup belongs to the deleted player too; left behind, it could come back later.
  std::filesystem::remove(backupFilePath(), ec);
  if (ec) engine::log::error("DeleteLocalFile: error: {}", ec.message());
  if (_hooks.clearGameStarted) _hooks.clearGameStarted();
}

void StorageManagerClass::DeleteData() {
  if (!signedIn()) {
    DeleteLocalFile();
    if (_hooks.reloadPreparation) _hooks.reloadPreparation();
    return;
  }
  if (_hooks.openVerifyingPanel) _hooks.openVerifyingPanel("Deleting");
  std::weak_ptr<bool> alive = _alive;
  _cloud->Delete_GooglePlay_GameData(_cloud->savedGame_filename(), [this, alive](bool deleted) {
    if (alive.expired()) return;
    if (_hooks.closeVerifyingPanel) _hooks.closeVerifyingPanel();
    if (!deleted) {
      hook_toast("Cloud file deletion failed");
      return;
    }
    DeleteLocalFile();
    if (_cloud) _cloud->SignOut();
    if (_hooks.reloadPreparation) _hooks.reloadPreparation();
  });
}

bool StorageManagerClass::StringToDataVault(std::string_view _string) {
  auto parsed = PlayerDataJson::fromJson(_string);
  if (!parsed.record) {
    engine::log::error(
        "StorageManagerClass : \nStringToDataVault: the record text does not parse ({}); kept the current "
        "record.",
        parsed.reason);
    return false;
  }
  Data_Vault::playerData = std::move(*parsed.record);
  return true;
}

playerDataClass& StorageManagerClass::DataVaultToPlayerData() { return Data_Vault::playerData; }

DataFileResult StorageManagerClass::PrepareLinksDict() {
  const std::string path = _paths.streamingAssetsPath + kLinksDictFile;
  auto text = engine::atomic_file::read(path);
  std::string reason;
  if (!text) {
    reason = "the file is missing or cannot be read";
  } else if (auto links = DataFileReader::parseLinksDict(*text, reason)) {
    Data_Vault::linksDict = std::move(*links);
    return {true, {}};
  }
  engine::log::error("StorageManagerClass : \nPrepareLinksDict: cannot read {}: {}", path, reason);
  return {false, reason};
}

DataFileResult StorageManagerClass::prepareAssetBundlesList() {
  const std::string path = _paths.streamingAssetsPath + kAssetBundlesFile;
  auto text = engine::atomic_file::read(path);
  std::string reason;
  DataFileResult result{true, {}};
  if (!text) {
    reason = "the file is missing or cannot be read";
  } else if (auto catalogue = DataFileReader::parseAssetBundles(*text, reason)) {
    Data_Vault::assetBundles = std::move(*catalogue);
  }
  if (!reason.empty()) {
    engine::log::error(
        "StorageManagerClass : \nprepareAssetBundlesList: cannot read {}: {}; keeping the previous "
        "catalogue.",
        path, reason);
    result = {false, reason};
  }
  if (_hooks.remoteAssetBundlesUrl)
    if (auto url = _hooks.remoteAssetBundlesUrl()) Data_Vault::assetBundles.releaseUrl = *url;
  return result;
}
