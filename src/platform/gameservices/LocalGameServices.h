#pragma once
// The game-services SDK stood in for by files in "cloud/" under the data folder:
//   cloud/<saved game>            the saved game's bytes
//   cloud/<saved game>.meta.json  its played time, description and last commit
//   cloud/<saved game>.conflict   (and .conflict.meta.json) a second copy another device
//                                 wrote; the next open resolves it by the strategy asked
//   cloud/achievements.json       achievements and leaderboard scores
//   cloud/account.json            whether the player signed out (silent sign-in then fails)
// Each request is answered after the settings' delay, fails in the "fails" mode and is
// never answered in the "silent" mode. Interactive sign-in asks "Sign in as <user name>?".
// Provides itself to the world as IGameServices.
#include <string>

#include "engine/core/EngineSystem.h"
#include "platform/gameservices/GameServicesSettings.h"
#include "platform/gameservices/IGameServices.h"
#include "platform/standin/PendingAnswers.h"
#include "platform/standin/StandInDialog.h"

namespace engine {
class Engine;
}

class LocalGameServices final : public engine::EngineSystem, public IGameServices {
 public:
  static constexpr const char* kFolder = "cloud";
  static constexpr const char* kAchievementsFile = "achievements.json";
  static constexpr const char* kAccountFile = "account.json";

  LocalGameServices(engine::Engine& engine, GameServicesSettings settings);

  const GameServicesSettings& settings() const { return settings_; }
  void setSettings(GameServicesSettings settings) { settings_ = std::move(settings); }
  std::string folder() const;
  // The sign-in dialog or list screen now shown (empty dialog when none).
  StandInDialog& dialog() { return dialog_; }

  void activate(bool debugLogging) override;
  void authenticate(bool silent, std::function<void(bool success)> callback) override;
  bool isAuthenticated() const override { return authenticated_; }
  std::string userName() const override { return authenticated_ ? settings_.userName : std::string(); }
  std::string userId() const override { return authenticated_ ? settings_.userId : std::string(); }
  void signOut() override;

  void openSavedGame(const std::string& filename, DataSource source, ConflictResolutionStrategy strategy,
                     OpenCallback callback) override;
  void commitUpdate(const SavedGameMetadata& opened, double totalTimePlayedSeconds,
                    const std::string& description, const std::string& bytes, OpenCallback callback) override;
  void readBinaryData(const SavedGameMetadata& opened,
                      std::function<void(SavedGameRequestStatus, std::string bytes)> callback) override;
  void deleteSavedGame(const SavedGameMetadata& opened) override;

  void reportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool success)> callback) override;
  void reportProgress(const std::string& achievementId, double progress,
                      std::function<void(bool success)> callback) override;
  void showLeaderboardUI() override;
  void showAchievementsUI() override;

  void beginFrame(engine::Engine& engine) override;

 private:
  void later(std::function<void(bool)> answer);
  bool rememberedSignedOut() const;
  void rememberSignedOut(bool signedOut);
  std::string pathOf(const std::string& filename) const;
  SavedGameMetadata resolve(const std::string& filename, ConflictResolutionStrategy strategy);

  engine::Engine& engine_;
  GameServicesSettings settings_;
  PendingAnswers pending_;
  StandInDialog dialog_;
  bool activated_ = false;
  bool authenticated_ = false;
};
