/*
 * Moves the player record between Data_Vault::playerData, a local file with a backup beside it,
 * and the cloud copy. Saving encodes the live record, refreshes the backup from the previous good
 * file, replaces the main file, and hands a JSON form to the cloud when signed in. Loading tries
 * the main file, then the backup, and returns the record to the caller instead of installing it.
 * Records that arrive as JSON text, a new player's included, are installed by StringToDataVault.
 */
#include "zorvik/data/StorageManagerClass.h"

#include "zorvik/data/DataFileReader.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"
#include "zorvik/data/PlayerRecordLimits.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <filesystem>
#include <utility>

StorageManagerClass::StorageManagerClass(engine::Paths paths, std::shared_ptr<ICloudSave> cloud,
                                         StorageHooks hooks)
    : _paths(std::move(paths)), _cloud(std::move(cloud)), _hooks(std::move(hooks)) {
  // Without a data folder the paths would become "/playerFile.dat" and its backup at the file
  // system's root, so no cleanup is tried there.
  if (_paths.persistentDataPath.empty()) return;
  for (const std::string& path : {playerFilePath(), backupFilePath()})
    engine::atomic_file::removeStaleTemporaries(path);
}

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

std::string StorageManagerClass::localizedText(const std::string& keyName, const std::string& english) const {
  std::string text = _hooks.localize ? _hooks.localize(keyName) : std::string();
  return text.empty() ? english : text;
}

bool StorageManagerClass::exists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool StorageManagerClass::IsThereAFileToLoad() const {
  return exists(playerFilePath()) || exists(backupFilePath());
}

namespace {

// Two records are states of one player when they were created at the same moment.
bool samePlayer(const playerDataClass& a, const playerDataClass& b) {
  // Comparing the texts first lets two records match whose times are both unset or both the same
  // unparsable text; parsing then matches different spellings of one moment. If the texts differ
  // and either fails to parse, the records count as different players.
  if (a.creationDateTime == b.creationDateTime) return true;
  auto ta = DateTimeText::parse(a.creationDateTime.value_or(""));
  auto tb = DateTimeText::parse(b.creationDateTime.value_or(""));
  return ta && tb && *ta == *tb;
}

}  // namespace

// Copies the present save file to the backup before newBytes replaces it. Returning early does not
// stop the save, since the caller gets no result.
void StorageManagerClass::keepBackupOfCurrentFile(std::string_view newBytes) {
  auto current = engine::atomic_file::read(playerFilePath());
  // When the same record is saved twice, copying would make the backup equal to the save file;
  // returning here keeps the older state in it.
  if (!current || *current == newBytes) return;
  // Only a file that still loads is worth keeping; a damaged one would push out a good backup.
  auto decoded = PlayerFileReader::decode(*current);
  if (!decoded.record) {
    engine::log::warn(
        "StorageManagerClass : \nThe current save file does not load ({}); the backup is kept as it is.",
        decoded.reason);
    return;
  }
  const std::string backup = backupFilePath();
  if (exists(backup)) {
    auto held = engine::atomic_file::read(backup);
    auto heldRecord = held ? PlayerFileReader::decode(*held).record : std::nullopt;
    if (!heldRecord) {
      // Kept for a look, but no longer in the way of a good backup.
      std::string asideAs = engine::atomic_file::setAside(backup, held ? "damaged" : "unreadable");
      if (asideAs.empty()) return;
      engine::log::warn("StorageManagerClass : \nThe backup did not load; it was moved to {}", asideAs);
    } else if (!samePlayer(*heldRecord, *decoded.record)) {
      // The backup may be the only copy of that player's progress.
      if (!std::exchange(_toldOfForeignBackup, true))
        engine::log::warn(
            "StorageManagerClass : \nThe backup {} holds another player's record (created {}); it is kept, "
            "not replaced.",
            backup, heldRecord->creationDateTime.value_or("unset"));
      return;
    }
  }
  if (!engine::atomic_file::write(backup, *current, _hooks.fileCalls))
    engine::log::warn("StorageManagerClass : \nCould not refresh the backup {}", backup);
}

bool StorageManagerClass::writeLocalFile() {
  std::string bytes = PlayerFileWriter::encode(Data_Vault::playerData);
  if (!engine::Paths::ensureFolder(_paths.persistentDataPath)) {
    engine::log::error("StorageManagerClass : \nSaveData: cannot create the data folder {}",
                       _paths.persistentDataPath);
    hook_toast(localizedText(kSaveFailedKey, kSaveFailedText));
    return false;
  }
  // This has to come before the write, because it reads the old record from the path that the
  // write replaces. It gets the same encoded bytes, so the comparison is with exactly what will be
  // stored.
  keepBackupOfCurrentFile(bytes);
  if (!engine::atomic_file::write(playerFilePath(), bytes, _hooks.fileCalls)) {
    engine::log::error("StorageManagerClass : \nSaveData: could not save the player record to {}.",
                       playerFilePath());
    hook_toast(localizedText(kSaveFailedKey, kSaveFailedText));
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

// Ends in one of three ways: the decoded main file, nothing when neither file exists, or whatever
// the backup gives. A main file that is present but fails is moved aside first, and that move's
// outcome decides whether the backup may be written in its place.
std::optional<playerDataClass> StorageManagerClass::readLocalFile() {
  const std::string path = playerFilePath();
  // Whether the backup may be written over the main file: only once whatever is there
  // has been moved aside, since an unreadable file may still hold the newest record.
  bool mainOutOfTheWay = true;
  if (auto bytes = engine::atomic_file::read(path)) {
    auto decoded = PlayerFileReader::decode(*bytes);
    if (decoded.record) {
      // Only the record in memory is changed; the file keeps its old values until the next save.
      PlayerRecordLimits::clampToLimits(*decoded.record, path);
      return std::move(decoded.record);
    }
    engine::log::error("Failed to deserialize a file {} (Reason: {})", path, decoded.reason);
    std::string asideAs = engine::atomic_file::setAside(path);
    if (!asideAs.empty())
      engine::log::warn("StorageManagerClass : \nThe damaged file was moved to {}", asideAs);
    // An empty name means the move failed; the damaged file then still holds its place, and the
    // backup is loaded without being written over it.
    mainOutOfTheWay = !asideAs.empty();
  } else if (exists(path)) {
    engine::log::error("Failed to deserialize a file {} (Reason: the file cannot be read)", path);
    std::string asideAs = engine::atomic_file::setAside(path, "unreadable");
    if (!asideAs.empty())
      engine::log::warn("StorageManagerClass : \nThe unreadable file was moved to {}", asideAs);
    mainOutOfTheWay = !asideAs.empty();
  } else if (!exists(backupFilePath())) {
    // No file yet is how every new device starts, not a fault.
    engine::log::info("Failed to deserialize a file {} (Reason: the file is missing)", path);
    return std::nullopt;
  } else {
    engine::log::warn("StorageManagerClass : \nThe save file {} is missing; trying its backup.", path);
  }
  return readBackupAndRestore(mainOutOfTheWay);
}

std::optional<playerDataClass> StorageManagerClass::readBackupAndRestore(bool mayReplaceMain) {
  const std::string backup = backupFilePath();
  if (!exists(backup)) return std::nullopt;
  auto bytes = engine::atomic_file::read(backup);
  std::string reason = "the file cannot be read";
  if (bytes) {
    auto decoded = PlayerFileReader::decode(*bytes);
    if (decoded.record) return restoreFromBackup(std::move(*decoded.record), *bytes, mayReplaceMain);
    reason = decoded.reason;
  }
  engine::log::error("Failed to deserialize a file {} (Reason: {})", backup, reason);
  // Out of the way, so a new player's saves cannot take its place, and kept for a look.
  std::string asideAs = engine::atomic_file::setAside(backup, bytes ? "damaged" : "unreadable");
  if (!asideAs.empty()) engine::log::warn("StorageManagerClass : \nThe backup was moved to {}", asideAs);
  return std::nullopt;
}

// Returns the record whatever happens to the file: a write that is not allowed or that fails is
// only logged. The bytes come along with the record so that the restored file is an exact copy,
// not a new encoding.
std::optional<playerDataClass> StorageManagerClass::restoreFromBackup(playerDataClass record,
                                                                      std::string_view bytes,
                                                                      bool mayReplaceMain) {
  const std::string backup = backupFilePath();
  // The backup becomes the save file at once: until then it would be the only copy, and
  // the next start would not find it.
  if (!mayReplaceMain)
    engine::log::error("StorageManagerClass : \nLoaded the backup {}; the save file is left where it is.",
                       backup);
  else if (engine::atomic_file::write(playerFilePath(), bytes, _hooks.fileCalls))
    engine::log::warn("StorageManagerClass : \nLoaded the backup {} and made it the save file again.",
                      backup);
  else
    engine::log::error(
        "StorageManagerClass : \nLoaded the backup {}, but could not make it the save file again.", backup);
  // Clamping follows the write, so the save file gets the backup's unclamped bytes and only the
  // returned record is in range.
  PlayerRecordLimits::clampToLimits(record, backup);
  return record;
}

std::unique_ptr<LoadDataRoutine> StorageManagerClass::LoadData() {
  return std::make_unique<LoadDataRoutine>(*this, _alive);
}

void StorageManagerClass::SaveData_NewUser(const std::string& _playerName) {
  // One reading of the clock serves the date fields set here, so they agree exactly;
  // creationDateTime is also what samePlayer compares to tell one player's files from another's.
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
  // SaveData writes Data_Vault::playerData, so the new record has to be installed there first. It
  // goes through its JSON text because StringToDataVault takes text, not a record.
  StringToDataVault(PlayerDataJson::toJson(r));
  SaveData(dataSavedNotification::Hide);
}

void StorageManagerClass::DeleteLocalFile() {
  const std::string path = playerFilePath(), backup = backupFilePath();
  const bool hadFile = exists(path), hadBackup = exists(backup);
  if (!hadFile && !hadBackup) return;
  std::error_code ec;
  // The save file goes first: when its removal fails, the backup is left too and the game-started
  // hook is not called.
  if (hadFile && (!std::filesystem::remove(path, ec) || ec)) {
    engine::log::error("DeleteLocalFile: error: {}", ec.message());
    return;
  }
  // The backup belongs to the deleted player too; left behind, it would come back later.
  if (hadBackup && (!std::filesystem::remove(backup, ec) || ec)) {
    engine::log::error("DeleteLocalFile: error: {}", ec.message());
    return;
  }
  // Reached only when at least one file existed and each one found was removed.
  if (_hooks.clearGameStarted) _hooks.clearGameStarted();
}

// Signed in, the local files are dealt with only in the callback, after the cloud has reported
// success. Signed out, they are deleted before the method returns. The reload follows even when a
// local file could not be removed, since DeleteLocalFile gives no result.
void StorageManagerClass::DeleteData() {
  if (!signedIn()) {
    DeleteLocalFile();
    if (_hooks.reloadPreparation) _hooks.reloadPreparation();
    return;
  }
  if (_hooks.openVerifyingPanel) _hooks.openVerifyingPanel("Deleting");
  // The callback may run after this manager is destroyed, so it holds _alive weakly and checks it
  // before touching any member. A strong copy would keep the flag alive and defeat the check.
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
  // The text is parsed into a separate record, and the live one is replaced only after that
  // succeeded, so bad text cannot leave it half filled.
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

// The reason is filled either here for a failed read or by the parser; the dictionary in
// Data_Vault changes only when parsing succeeds.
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
  const std::string path =
      (_catalogueFolder.empty() ? _paths.streamingAssetsPath : _catalogueFolder) + kAssetBundlesFile;
  auto text = engine::atomic_file::read(path);
  std::string reason;
  DataFileResult result{true, {}};
  if (!text) {
    reason = "the file is missing or cannot be read";
  } else if (auto catalogue = DataFileReader::parseAssetBundles(*text, reason)) {
    Data_Vault::assetBundles = std::move(*catalogue);
  }
  // An empty reason is what counts as success here, so the parser has to fill it whenever it
  // returns nothing.
  if (!reason.empty()) {
    engine::log::error(
        "StorageManagerClass : \nprepareAssetBundlesList: cannot read {}: {}; keeping the previous "
        "catalogue.",
        path, reason);
    result = {false, reason};
  }
  // This comes last because installing a catalogue replaces the whole of assetBundles, releaseUrl
  // included. It also runs after a failed read, so the previous catalogue still gets the remote
  // address.
  if (_hooks.remoteAssetBundlesUrl)
    if (auto url = _hooks.remoteAssetBundlesUrl()) Data_Vault::assetBundles.releaseUrl = *url;
  return result;
}
