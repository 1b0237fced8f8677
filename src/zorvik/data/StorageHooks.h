#pragma once
#include "zorvik/data/playerDataClass.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// What the storage manager asks of the rest of the game: the toast, the lives arithmetic,
// analytics, the boot-scene reload, the verifying panel and the clock. The game manager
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
};
