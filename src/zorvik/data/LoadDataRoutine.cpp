#include "zorvik/data/LoadDataRoutine.h"

#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerRecordLimits.h"
#include "zorvik/data/StorageManagerClass.h"

#include "engine/log/Log.h"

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

bool LoadDataRoutine::localIsNewer(const playerDataClass& cloudCopy, std::optional<playerDataClass>& local) {
  ICloudSave* cloud = _storage.cloud();
  const auto committed = cloud ? cloud->lastCommitOfLoadedCopy() : std::nullopt;
  const auto saved = _storage.localSaveTime();
  if (!committed || !saved || *saved <= *committed || !_storage.IsThereAFileToLoad()) return false;
  local = _storage.readLocalFile();
  // Only a later state of the same player: a different player's local record never
  // replaces the cloud copy.
  return local && StorageManagerClass::samePlayerAs(*local, cloudCopy);
}

void LoadDataRoutine::decide() {
  if (_answer->record) {
    std::optional<playerDataClass> local;
    if (localIsNewer(*_answer->record, local)) {
      // Progress saved here while the cloud was out of reach: it wins and goes up.
      engine::log::info(
          "StorageManagerClass : \nThe local file is newer than the cloud copy; it is kept and uploaded.");
      install(std::move(*local), false);
      if (ICloudSave* cloud = signedIn() ? _storage.cloud() : nullptr)
        cloud->Save_GooglePlay_GameData(PlayerDataJson::toJson(Data_Vault::playerData), false);
      return;
    }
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
  _storage.installRecord(std::move(candidate), fromCloud, _answer->ok);
  _outcome = fromCloud ? Outcome::CloudInstalled : Outcome::LocalInstalled;
}
