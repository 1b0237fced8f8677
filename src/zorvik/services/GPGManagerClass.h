#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "zorvik/data/ICloudSave.h"

class Game_Manager;
class IGameServices;

// The game's side of the phone's game services: silent sign-in at boot, manual sign-in
// and sign-out, the one cloud saved game holding a copy of the player record, the
// achievements and the leaderboard. Its routines run on the manager object, so they
// survive scene loads; the waits are in real time (checked once a second), so a game
// standing still behind a dialog does not stop them.
class GPGManagerClass : public ICloudSave {
 public:
  static constexpr const char* kSavedGameFilename = "vantor.Zorvik.savedGame_01.dat";
  static constexpr int kWaitSeconds = 10;
  static constexpr const char* kLeaderboardId = "leaderboard_overall_score";
  static constexpr const char* kAchievementStartupGuide = "achievement_startup_guide";
  // Chapters 2 to 5 and the castle (chapter 6).
  static constexpr const char* kAchievementChapters[5] = {"achievement_chapter_2", "achievement_chapter_3",
                                                          "achievement_chapter_4", "achievement_chapter_5",
                                                          "achievement_castle"};

  explicit GPGManagerClass(Game_Manager& manager);
  ~GPGManagerClass() override;

  bool _isSignInEnumeratorRunning = false;
  bool isAuthRunning = false;

  // Boot: configure and activate the SDK, then the silent sign-in (waited for).
  engine::Routine Initialize();
  engine::Routine AuthenticateCoroutine();
  // Manual sign-in from the options panel (the argument is not used).
  engine::Routine SignInEnumerator(std::string _nextMethod);
  engine::Routine Save_GooglePlay_GameData_Coroutine(std::string dataString, bool showDataSavedNotification);
  engine::Routine Delete_GooglePlay_GameData_Coroutine(std::string filename);
  void UpdateLeaderboardScore();
  void UnlockAchievement(const std::string& achievementId);
  void GooglePlayGames_ShowLeaderboard();
  void GooglePlayGames_ShowAchievements();

  // ICloudSave.
  bool gpg_initialized_ok() const override { return _gpgInitializedOk; }
  std::string userName() const override;
  std::string savedGame_filename() const override { return _savedGameFilename; }
  void Save_GooglePlay_GameData(const std::string& dataBytes, bool showDataSavedNotification) override;
  void Load_GooglePlay_GameData(LoadCallback callback) override;
  void Delete_GooglePlay_GameData(const std::string& filename, DeleteCallback callback) override;
  std::optional<std::chrono::sys_seconds> lastCommitOfLoadedCopy() const override {
    return _lastLoadedCommit;
  }
  void SignOut() override;

 private:
  IGameServices* services() const;
  void toast(const std::string& message) const;
  void setBanImageShown(bool shown) const;
  // Opens the saved game and commits `data`; `done(true)` only once the commit succeeded.
  void openAndCommit(const std::string& data, std::function<void(bool)> done);

  Game_Manager& _manager;
  std::string _savedGameFilename = kSavedGameFilename;
  bool _gpgInitializedOk = false;
  std::optional<std::chrono::sys_seconds> _lastLoadedCommit;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // weakly held by SDK callbacks
};
