#pragma once
#include "zorvik/data/playerDataClass.h"

#include <memory>
#include <optional>

class StorageManagerClass;

// The boot load of the player record, as a small state machine advanced with explicit
// time so a routine (or a test) can drive it: ask the cloud, wait for its answer (checked
// once a second, at most 10 seconds), then install the cloud copy, or else the local file.
// The cloud copy wins unless the local file is a later state of the same player (saved
// after the copy's last commit, say while the cloud was out of reach): that one is
// installed and uploaded.
class LoadDataRoutine {
 public:
  enum class Outcome {
    Running,
    CloudInstalled,  // the cloud copy was installed (and written to the local file)
    LocalInstalled,  // the local file (or its backup) was installed
    NothingLoaded,   // no usable record: the game goes on as for a new player
  };

  static constexpr int kWaitBudgetSeconds = 10;

  LoadDataRoutine(StorageManagerClass& storage, std::weak_ptr<bool> storageAlive);
  ~LoadDataRoutine();
  LoadDataRoutine(const LoadDataRoutine&) = delete;
  LoadDataRoutine& operator=(const LoadDataRoutine&) = delete;

  // Advances by dtSeconds of real time; does nothing once finished. The first step runs
  // in the constructor, as a routine runs up to its first wait when it is started.
  void update(double dtSeconds);
  bool finished() const { return _outcome != Outcome::Running; }
  Outcome outcome() const { return _outcome; }
  int remainingWaitSeconds() const { return _budget; }

 private:
  // What the cloud callback leaves behind; shared so a late answer finds it or nothing.
  struct CloudAnswer {
    bool returned = false;                  // gpg_load_resultReturned
    bool ok = false;                        // gpg_load_result_ok
    std::optional<playerDataClass> record;  // set together with cloudFileReady
  };

  bool signedIn() const;
  void decide();
  void readLocalAndInstall();
  void install(playerDataClass candidate, bool fromCloud);
  // The local file holds a later state of the cloud copy's player (read into `local`).
  bool localIsNewer(const playerDataClass& cloudCopy, std::optional<playerDataClass>& local);

  StorageManagerClass& _storage;
  std::weak_ptr<bool> _storageAlive;
  std::shared_ptr<CloudAnswer> _answer;
  int _budget = kWaitBudgetSeconds;
  double _waitLeft = 0;  // of the current one-second wait
  bool _waiting = false;
  bool _waitingFrame = false;
  Outcome _outcome = Outcome::Running;
};
