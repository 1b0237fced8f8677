#include "zorvik/data/LoadDataRoutine.h"

#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerRecordLimits.h"
#include "zorvik/data/StorageManagerClass.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>

namespace {

// Boolean parse as the record's "true"/"false" flags are read: case and surrounding
// blanks do not matter.
std::optional<bool> parseBool(const NullableText& text) {
  if (!text) return std::nullopt;
  std::string s = *text;
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

}  // namespace

LoadDataRoutine::LoadDataRoutine(StorageManagerClass& storage, std::weak_ptr<bool> storageAlive)
    : _storage(storage), _storageAlive(std::move(storageAlive)), _answer(std::make_shared<CloudAnswer>()) {
  if (!signedIn()) {
    update(0);
    return;
  }
  std::weak_ptr<CloudAnswer> answer = _answer;
  _storage.cloud()->Load_GooglePlay_GameData([answer](bool success, std::optional<std::string> bytes) {
    auto state = answer.lock();
    if (!state) return;  // the load already ended; a late answer changes nothing
    state->returned = true;
    if (!success) return;
    state->ok = true;
    if (!bytes || bytes->empty()) return;  // the cloud holds no copy
    // The cloud copy is UTF-8 JSON text; copies written as 7-bit ASCII read the same.
    auto parsed = PlayerDataJson::fromJson(*bytes);
    if (!parsed.record) {
      engine::log::warn("StorageManagerClass : \nThe cloud copy cannot be read ({}); using the local file.",
                        parsed.reason);
      return;
    }
    state->record = std::move(parsed.record);
  });
  // Like a routine, the first step runs at once: the first one-second wait starts now.
  update(0);
}

LoadDataRoutine::~LoadDataRoutine() = default;

bool LoadDataRoutine::signedIn() const {
  ICloudSave* cloud = _storageAlive.expired() ? nullptr : _storage.cloud();
  return cloud && cloud->gpg_initialized_ok();
}

void LoadDataRoutine::update(double dtSeconds) {
  if (finished()) return;
  if (_storageAlive.expired()) {
    _outcome = Outcome::NothingLoaded;
    return;
  }
  if (_waitingFrame) {
    _waitingFrame = false;
    readLocalAndInstall();
    return;
  }
  if (_waiting) {
    _waitLeft -= dtSeconds;
    if (_waitLeft > 1e-9) return;
    _waiting = false;
    --_budget;
  }
  if (signedIn() && !_answer->returned && _budget > 0) {
    engine::log::info("reading cloud file. remaining waitingTime in seconds: {}", _budget);
    _waiting = true;
    _waitLeft = 1.0;
    return;
  }
  decide();
}

void LoadDataRoutine::decide() {
  if (_answer->record) {
    install(std::move(*_answer->record), true);
    return;
  }
  // No answer in time counts as a failed read.
  if (!_answer->ok) _storage.hook_toast("Cant load google saved file.\nwill use local save.");
  if (!_storage.IsThereAFileToLoad()) {
    _waitingFrame = true;
    return;
  }
  readLocalAndInstall();
}

void LoadDataRoutine::readLocalAndInstall() {
  auto record = _storage.readLocalFile();
  if (!record) {
    _outcome = Outcome::NothingLoaded;
    return;
  }
  install(std::move(*record), false);
}

void LoadDataRoutine::install(playerDataClass candidate, bool fromCloud) {
  // The local file's values were brought into range as it was read.
  if (fromCloud) PlayerRecordLimits::clampToLimits(candidate, "the cloud copy");
  _storage.fileLoaded = true;
  _storage.hook_processLivesRecovery(candidate);
  _storage.StringToDataVault(PlayerDataJson::toJson(candidate));

  playerDataClass& live = Data_Vault::playerData;
  std::optional<bool> changedBefore = parseBool(live.fileLog.playerNameChanges.changedBefore);
  if (!changedBefore)
    engine::log::warn("StorageManagerClass : \nchangedBefore is not a flag ('{}'); keeping the player name.",
                      live.fileLog.playerNameChanges.changedBefore.value_or("unset"));
  if (changedBefore == false && _answer->ok && signedIn()) live.playerName = _storage.cloud()->userName();

  _storage.hook_fileLoaded(live.playerName.value_or(""));
  _storage.writeLocalFile();
  _outcome = fromCloud ? Outcome::CloudInstalled : Outcome::LocalInstalled;
}
