#pragma once
#include <string>

class Game_Manager;

// The events the game reports, each sent to event analytics and design analytics at the
// same place with their parallel names. One function per kind of report, so every call
// site sends the same pair. Nothing in the game depends on a report getting through.
class AnalyticsEvents {
 public:
  static void fileLoaded(Game_Manager& gm, const std::string& playerName);
  static void newUserCreated(Game_Manager& gm, const std::string& playerName);
  // Before quitting: the play time since the process started, as "h:m:s".
  static void gameEnded(Game_Manager& gm);
  static void levelCompleted(Game_Manager& gm, int levelNum);
  static void freeRewardCollected(Game_Manager& gm, int amount, const std::string& reward);
  // kind: "interstitial" or "rewardedVideo".
  static void adShown(Game_Manager& gm, const std::string& kind, const std::string& network,
                      const std::string& placement);
  // An action with its event-analytics parameter and its design path (the two differ in
  // places, as "sfxOFF" and "action:sFxOFF").
  static void action(Game_Manager& gm, const std::string& parameter, const std::string& designPath);
  static void action(Game_Manager& gm, const std::string& parameter, const std::string& value,
                     const std::string& designPath);
  static void showScreen(Game_Manager& gm, const std::string& screen);
  static void startBundleDownloadError(Game_Manager& gm);

  static std::string playDuration(double seconds);
};
