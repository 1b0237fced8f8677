#pragma once
#include "zorvik/data/playerDataClass.h"

#include "engine/storage/AtomicFile.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// What the storage manager asks of the rest of the game: the toast and its texts, the lives
// arithmetic, analytics, the boot-scene reload, the verifying panel, the clock and the disk. The game manager
// fills them in; an empty hook is skipped, so tests set only the ones they look at.
struct StorageHooks {
  std::function<void(const std::string& message)> toast;
  // Brings the lives of a record up to date (the lives manager's recovery arithmetic).
  std::function<void(playerDataClass& record)> processLivesRecovery;
  // Analytics "fileLoaded" and the design event "event:fileLoaded".
  std::function<void(const std::string& playerName)> fileLoaded;
  std::function<void()> reloadPreparation;
  std::function<void(const std::string& message)> openVerifyingPanel;
  std::function<void()> closeVerifyingPanel;
  std::function<void()> clearGameStarted;
  // The remote-configuration value "assetBundles_url", once remote configuration arrived.
  std::function<std::optional<std::string>()> remoteAssetBundlesUrl;
  // Current UTC time; the system clock when empty.
  std::function<std::chrono::sys_seconds()> now;
  // The text of a key of the texts file in the player's language; "" when it has none.
  // The English text is used when this is empty or has no text for the key.
  std::function<std::string(const std::string& keyName)> localize;
  // The flushing calls of the save file's writes (a test makes them fail); empty: the
  // system calls.
  engine::atomic_file::SystemCalls fileCalls;
};
