#pragma once
#include <string>

#include "platform/analytics/IAnalytics.h"

class Game_Manager;

// The social SDK, used only to report the application's starts ("game_gameStarted").
class FacebookManClass {
 public:
  explicit FacebookManClass(Game_Manager& manager);

  void Start();
  void InitCallback(bool initialized);
  // The SDK covers the game (false) or shows it again (true): the game stands still meanwhile.
  void isGameShown(bool shown);
  void logEvent(const std::string& eventName, const AnalyticsFields& _params);

 private:
  void activateAndReport();
  Game_Manager& _manager;
};
