#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "platform/analytics/IAnalytics.h"
#include "zorvik/data/testingPlayerClass.h"

class Game_Manager;
class IRemoteConfig;

// The design-event analytics service, which also brings the remote configuration: the
// content address, the testing players and any of the economy's constants, each under
// its own name, override the shipped defaults when they arrive.
class GameAnalyticsManagerClass {
 public:
  // The boot waits this long for the remote configuration, then goes on with the defaults
  // (a first start without network would otherwise wait for ever).
  static constexpr double kRemoteConfigWaitSeconds = 10;
  static constexpr double kRemoteConfigCheckSeconds = 0.5;

  explicit GameAnalyticsManagerClass(Game_Manager& manager);
  ~GameAnalyticsManagerClass();

  // "" until the remote configuration gives one; then also the catalogue's release address.
  std::string assetBundles_url;
  std::vector<testingPlayerClass> testingPlayers;

  void Start();
  // Waits for the remote configuration (at most kRemoteConfigWaitSeconds of real time).
  engine::Routine getRemoteConfigDataCo();
  void MyOnRemoteConfigsUpdateFunction();
  void onDestroy();
  bool remoteConfigArrived() const { return _arrived; }

  // The design analytics calls the game makes; dropped (logged) without the service.
  void designEvent(const std::string& eventPath, const AnalyticsFields& fields = {});
  void progressionCompleted(int levelNum);
  void errorEvent(const std::string& message, const AnalyticsFields& fields = {});
  void adEvent(const std::string& adType, const std::string& network, const std::string& placement);

 private:
  IDesignAnalytics* design() const;
  IRemoteConfig* remote() const;

  Game_Manager& _manager;
  std::optional<int> _subscription;
  bool _started = false;
  bool _arrived = false;
};
