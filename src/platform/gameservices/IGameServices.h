#pragma once
// What the game asks of the phone's game-services SDK: sign-in, the local user, saved
// games, achievements and a leaderboard and their screens. Every callback is called once,
// on the main thread; a request that is never answered never calls back.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gameservices/SavedGameTypes.h"

class IGameServices {
 public:
  virtual ~IGameServices() = default;

  // Saved games on, no server authentication code; debug logging in a development build.
  virtual void activate(bool debugLogging) = 0;
  // Silent: without asking the player. Interactive: the player is asked to choose the account.
  virtual void authenticate(bool silent, std::function<void(bool success)> callback) = 0;
  virtual bool isAuthenticated() const = 0;
  virtual std::string userName() const = 0;
  virtual std::string userId() const = 0;
  virtual void signOut() = 0;

  using OpenCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
  virtual void openSavedGame(const std::string& filename, DataSource source,
                             ConflictResolutionStrategy strategy, OpenCallback callback) = 0;
  virtual void commitUpdate(const SavedGameMetadata& opened, double totalTimePlayedSeconds,
                            const std::string& description, const std::string& bytes,
                            OpenCallback callback) = 0;
  virtual void readBinaryData(const SavedGameMetadata& opened,
                              std::function<void(SavedGameRequestStatus, std::string bytes)> callback) = 0;
  virtual void deleteSavedGame(const SavedGameMetadata& opened) = 0;

  virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                           std::function<void(bool success)> callback) = 0;
  virtual void reportProgress(const std::string& achievementId, double progress,
                              std::function<void(bool success)> callback) = 0;
  virtual void showLeaderboardUI() = 0;
  virtual void showAchievementsUI() = 0;
};
