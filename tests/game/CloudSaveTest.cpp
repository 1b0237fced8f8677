// The cloud save on the game-services stand-in: silent and manual sign-in, the boot
// load's choice between the cloud copy and the local file, saves and deletion.
#include "game/CloudSaveFixture.h"
#include "zorvik/core/CoroutineWithDataClass.h"
#include "zorvik/data/LoadDataRoutine.h"

namespace {

using namespace zorvik_test;

class CloudSaveTest : public CloudSaveFixture {
 protected:
  LoadDataRoutine::Outcome boot() {
    auto routine = storage().LoadData();
    // At most 1800 turns of 1/60 s, which is 30 s of game time, so a load that hangs fails the
    // check below instead of blocking the run.
    for (int i = 0; i < 60 * 30 && !routine->finished(); ++i) {
      engine_->runFrame();
      routine->update(1.0 / 60);
    }
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(routine->finished());
    return routine->outcome();
  }
  // The local file as the game saved it at UTC `at`.
  void saveLocally(const playerDataClass& record, std::int64_t at) {
    // `at` is in seconds and the clock takes microseconds. The clock stays at this time
    // afterwards, so a caller that needs a later "now" sets it after this call.
    clock_->setUtcNowMicros(at * 1000000);
    Data_Vault::playerData = record;
    storage().SaveData(StorageManagerClass::dataSavedNotification::Hide);
    // Emptied so that a later check of the record cannot pass on values left over from here.
    Data_Vault::playerData = playerDataClass{};
  }
};

TEST_F(CloudSaveTest, SilentSignInAnswersFailsOrGivesUpWithinTenSeconds) {
  struct Case {
    StandInMode mode;
    double delay;
    bool signedIn;
    double atMost;
  };
  // An answer after 2.5 s is noticed at the third check, hence 3.1 s. Silence and a 30 s delay
  // both outlast the ten checks, hence 10.1 s.
  for (const Case& c :
       {Case{StandInMode::Answers, 2.5, true, 3.1}, Case{StandInMode::Fails, 2.5, false, 3.1},
        Case{StandInMode::Silent, 2.5, false, 10.1}, Case{StandInMode::Answers, 30, false, 10.1}}) {
    SCOPED_TRACE(std::string(standInModeName(c.mode)) + " after " + std::to_string(c.delay));
    gpg().SignOut();
    std::filesystem::remove(root_ / "data" / "cloud" /
                            LocalGameServices::kAccountFile);  // not a sign-out of the player
    GameServicesSettings s = services().settings();
    s.behaviour = {c.mode, c.delay};
    services().setSettings(s);
    const double took = run(gpg().Initialize());
    // Judged as the wait ends, so the 30 s answer still counts as not signed in here.
    EXPECT_EQ(gpg().gpg_initialized_ok(), c.signedIn);
    EXPECT_LE(took, c.atMost + 0.15) << "checked once a second, ten times at most";
    EXPECT_FALSE(gpg().isAuthRunning);
    // With the ten seconds already waited this makes about 40 s, enough for the 30 s answer to
    // arrive.
    seconds(30);  // a late answer after the wait
    if (c.delay > 10) {
      EXPECT_TRUE(gpg().gpg_initialized_ok()) << "a late sign-in still counts";
    }
  }
}

TEST_F(CloudSaveTest, ManualSignInWithoutACloudCopyPushesTheLocalRecord) {
  const playerDataClass local = playedRecord("2025-12-01T10:00:00Z");
  saveLocally(local, kStart);
  // saveLocally() has cleared the record in memory, so it is put back as the running game would
  // hold it.
  Data_Vault::playerData = local;
  engine::RoutineHandle h = manager().startRoutine(gpg().SignInEnumerator(""));
  // No frame has run since the start, so the flag must be set as soon as the routine starts.
  EXPECT_TRUE(manager().mWaitingForAuth);
  seconds(2.5);
  // rfind with position 0 tests for a prefix; the number of dots after the waiting text changes
  // with time.
  EXPECT_EQ(signingPanel_->message().rfind(SigningInStatusPanel_Controller::kWaitingText, 0), 0u);
  ASSERT_TRUE(services().dialog().isOpen());
  EXPECT_EQ(services().dialog().message(), "Sign in as Zoë Ålander?");
  ASSERT_TRUE(services().dialog().press("Yes"));
  seconds(8);
  EXPECT_FALSE(h.running());
  ASSERT_TRUE(cloudRecord());
  // Comparing the JSON texts covers every field the writer puts out, not just a chosen few.
  EXPECT_EQ(PlayerDataJson::toJson(*cloudRecord()), PlayerDataJson::toJson(local));
  EXPECT_NE(cloudText().find("Zoë Ålander 山田"), std::string::npos) << "UTF-8 as written";
  EXPECT_EQ(signingPanel_->message(), SigningInStatusPanel_Controller::kSucceededText);
  EXPECT_TRUE(reloadAsked());
  EXPECT_FALSE(manager().mWaitingForAuth);
  EXPECT_FALSE(gpg()._isSignInEnumeratorRunning);
}

TEST_F(CloudSaveTest, ManualSignInWithACloudCopyInstallsItInsteadOfOverwritingIt) {
  // A new device: a fresh local record, and the player's progress in the cloud.
  const playerDataClass progress = playedRecord("2025-06-01T08:00:00Z");
  // A day (86400 s) older than the local save below, so the copy has to win although the local
  // file is newer.
  writeCloudCopy(progress, kStart - 86400);
  const std::string before = cloudText();
  const playerDataClass fresh = freshRecord("Player", "2026-01-01T00:00:00Z");
  saveLocally(fresh, kStart);
  Data_Vault::playerData = fresh;

  GameServicesSettings s = services().settings();
  // The question is answered by the setting, so no dialog has to be pressed as in the test above.
  s.interactiveAnswer = GameServicesSettings::InteractiveAnswer::Yes;
  services().setSettings(s);
  run(gpg().SignInEnumerator(""));

  EXPECT_EQ(cloudText(), before) << "the cloud copy is not overwritten";
  EXPECT_EQ(Data_Vault::playerData.overallScore, "4321");
  EXPECT_EQ(Data_Vault::playerData.playerName, "Zoë Ålander 山田");
  // Read back from disk, because the record in memory alone would not show that the copy was also
  // saved.
  auto local = storage().readLocalFile();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->latestUnlockedLevel, "12") << "the installed copy is the local file now";
  EXPECT_TRUE(reloadAsked());
  EXPECT_TRUE(gpg().gpg_initialized_ok());
}

TEST_F(CloudSaveTest, ManualSignInThatCannotReachTheCloudSignsOutAgain) {
  Data_Vault::playerData = freshRecord("Player", "2026-01-01T00:00:00Z");
  GameServicesSettings s = services().settings();
  s.interactiveAnswer = GameServicesSettings::InteractiveAnswer::Yes;
  services().setSettings(s);
  engine::RoutineHandle h = manager().startRoutine(gpg().SignInEnumerator(""));
  seconds(3.1);
  // Proves that the sign-in itself worked, so the failure that follows comes from the cloud
  // request.
  ASSERT_TRUE(gpg().gpg_initialized_ok());
  setMode(StandInMode::Silent);  // the network goes away
  seconds(12);
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(gpg().gpg_initialized_ok());
  EXPECT_EQ(signingPanel_->message(), SigningInStatusPanel_Controller::kFailedText);
  // A silent cloud must not lead to an upload: no answer is not the same as no saved game.
  EXPECT_FALSE(std::filesystem::exists(cloudPath()));
  EXPECT_FALSE(reloadAsked());
}

TEST_F(CloudSaveTest, AtBootTheCloudCopyWinsUnlessTheLocalFileIsALaterStateOfThePlayer) {
  struct Case {
    const char* what;
    std::int64_t localSavedAt;
    std::string localCreated;
    LoadDataRoutine::Outcome outcome;
    const char* score;
  };
  const std::string created = "2025-06-01T08:00:00Z";
  using O = LoadDataRoutine::Outcome;
  // The offsets are two hours either side of the cloud copy's time. The third row is as new as the
  // second but has another creation time, so being newer is not enough to win.
  for (const Case& c : {Case{"older local", kStart - 7200, created, O::CloudInstalled, "4321"},
                        Case{"newer local", kStart + 7200, created, O::LocalInstalled, "5000"},
                        Case{"newer local of another player", kStart + 7200, "2025-12-31T00:00:00Z",
                             O::CloudInstalled, "4321"}}) {
    SCOPED_TRACE(c.what);
    // Signed out before saveLocally() runs, since a signed-in save would overwrite the cloud copy
    // prepared here.
    gpg().SignOut();
    std::filesystem::remove_all(root_ / "data" / "cloud");
    writeCloudCopy(playedRecord(created), kStart);
    playerDataClass local = playedRecord(c.localCreated);
    // The score tells the winner: 5000 is the local record, 4321 the cloud copy.
    local.overallScore = "5000";
    saveLocally(local, c.localSavedAt);
    // 800 s after the latest local save (kStart + 7200), so that neither copy lies in the future
    // at boot.
    clock_->setUtcNowMicros((kStart + 8000) * 1000000);
    signInSilently();
    EXPECT_EQ(boot(), c.outcome);
    EXPECT_EQ(Data_Vault::playerData.overallScore, c.score);
    EXPECT_EQ(Data_Vault::playerData.playerName, "Zoë Ålander 山田") << "non-ASCII name intact";
    seconds(3);  // an upload of the winning local record
    ASSERT_TRUE(cloudRecord());
    EXPECT_EQ(cloudRecord()->overallScore, c.score);
  }
}

TEST_F(CloudSaveTest, ASaveIsReportedOnlyOnceItsCommitSucceeded) {
  signInSilently();
  Data_Vault::playerData = playedRecord("2025-06-01T08:00:00Z");
  const std::string json = PlayerDataJson::toJson(Data_Vault::playerData);
  struct Case {
    const char* what;
    bool blockCommit;
    bool reported;
  };
  // The failing case goes first, while no notice has been shown yet; after a success the list
  // would no longer be empty.
  for (const Case& c : {Case{"commit fails", true, false}, Case{"commit succeeds", false, true}}) {
    SCOPED_TRACE(c.what);
    // Also removes the folder with which the first case blocked the saved game's place, so the
    // second can write there.
    std::filesystem::remove_all(root_ / "data" / "cloud");
    // The saved game's place taken by a folder: the open succeeds, the commit cannot write.
    if (c.blockCommit) std::filesystem::create_directories(cloudPath());
    CoroutineWithDataClass save(manager(), gpg().Save_GooglePlay_GameData_Coroutine(json, true));
    seconds(5);
    ASSERT_TRUE(save.done());
    // Guards the dereference below; a missing result stops the test here.
    ASSERT_NE(save.resultAs<bool>(), nullptr);
    EXPECT_EQ(*save.resultAs<bool>(), c.reported);
    EXPECT_EQ(!toasts().empty(), c.reported) << "the saved notice only for a real save";
  }
  EXPECT_EQ(toasts().back(), "Data saved to could successfully.\n");
}

TEST_F(CloudSaveTest, EveryLocalSaveWhileSignedInWritesTheCloudCopy) {
  Data_Vault::playerData = freshRecord("Ann", "2026-01-01T00:00:00Z");
  storage().SaveData(StorageManagerClass::dataSavedNotification::Hide);
  seconds(3);
  EXPECT_FALSE(std::filesystem::exists(cloudPath())) << "signed out: the local file only";
  signInSilently();
  // A value the first save did not have, so the cloud copy can only come from the second one.
  Data_Vault::playerData.diamonds = "990";
  storage().SaveData(StorageManagerClass::dataSavedNotification::Hide);
  seconds(3);
  ASSERT_TRUE(cloudRecord());
  EXPECT_EQ(cloudRecord()->diamonds, "990");
  const auto meta = nlohmann::json::parse(std::ifstream(cloudPath() + ".meta.json"));
  EXPECT_GT(meta["totalTimePlayedSeconds"].get<double>(), 0) << "since the record was created";
  // A prefix check again: whatever follows the time is left open.
  EXPECT_EQ(meta["description"].get<std::string>().rfind("Saved game at 00:00", 0), 0u);
}

TEST_F(CloudSaveTest, ACloudDeletionThatDoesNotAnswerAbandonsTheDataDeletion) {
  signInSilently();
  Data_Vault::playerData = playedRecord("2025-06-01T08:00:00Z");
  storage().SaveData(StorageManagerClass::dataSavedNotification::Hide);
  seconds(3);
  ASSERT_TRUE(std::filesystem::exists(cloudPath()));
  setMode(StandInMode::Silent);
  storage().DeleteData();
  // Together with the 2.5 s below this places the give-up between 9 and 11.5 s after the request.
  seconds(9);
  EXPECT_TRUE(toasts().empty()) << "still waiting";
  seconds(2.5);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Cloud file deletion failed"});
  // The local file survives a failed cloud deletion, so it must not be removed before the cloud
  // has answered. Otherwise the player would lose one copy and keep the other.
  EXPECT_TRUE(storage().IsThereAFileToLoad());
  EXPECT_TRUE(std::filesystem::exists(cloudPath()));
  EXPECT_TRUE(gpg().gpg_initialized_ok());
  EXPECT_FALSE(reloadAsked());

  // The same call again, to show that an abandoned deletion does not block the next one.
  setMode(StandInMode::Answers);
  storage().DeleteData();
  seconds(3);
  EXPECT_FALSE(storage().IsThereAFileToLoad());
  EXPECT_FALSE(std::filesystem::exists(cloudPath()));
  EXPECT_FALSE(gpg().gpg_initialized_ok()) << "signed out after the deletion";
  EXPECT_TRUE(reloadAsked());
}

TEST_F(CloudSaveTest, ScreensAndAchievementsNeedTheSignIn) {
  gpg().GooglePlayGames_ShowLeaderboard();
  gpg().UnlockAchievement(GPGManagerClass::kAchievementChapters[0]);
  // One toast for two calls: the leaderboard screen reports the missing sign-in, the achievement
  // stays quiet.
  EXPECT_EQ(toasts(), std::vector<std::string>{"Google play games not initialized"});
  signInSilently();
  Data_Vault::playerData = playedRecord("2025-06-01T08:00:00Z");
  gpg().UpdateLeaderboardScore();
  gpg().UnlockAchievement(GPGManagerClass::kAchievementChapters[0]);
  seconds(1.5);
  std::ifstream in(root_ / "data" / "cloud" / "achievements.json");
  const auto book = nlohmann::json::parse(in);
  // The record keeps the score as text; the leaderboard gets it as a number.
  EXPECT_EQ(book["leaderboards"][GPGManagerClass::kLeaderboardId], 4321);
  // The first entry of the chapter list belongs to chapter 2, and an unlock is stored as 100
  // percent.
  EXPECT_EQ(book["achievements"]["achievement_chapter_2"], 100.0);
  gpg().GooglePlayGames_ShowAchievements();
  EXPECT_TRUE(services().dialog().isOpen());
}

}  // namespace

namespace {

using namespace zorvik_test;

// Adds nothing to the fixture; it gives the panel test a suite name of its own.
class SigningInPanelTest : public CloudSaveFixture {};

TEST_F(SigningInPanelTest, TheSigningInPanelRunsItsDotsThenShowsTheOutcomeForTwoSeconds) {
  SigningInStatusPanel_Controller& panel = *signingPanel_;
  // Set by hand because no sign-in runs here; closing the panel has to clear it.
  manager().mWaitingForAuth = true;
  panel.Activate();
  EXPECT_TRUE(panel.isOpen());
  EXPECT_TRUE(manager().ActiveDialogsList.empty()) << "not in the active-dialog list";
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    // Read before the half second passes, so the samples fall at 0, 0.5, 1, 1.5 and 2 s and show
    // the four-step cycle starting over.
    seen.push_back(panel.message());
    seconds(0.5);
  }
  const std::string w = SigningInStatusPanel_Controller::kWaitingText;
  EXPECT_EQ(seen, (std::vector<std::string>{w + ".", w + "..", w + "...", w, w + "."}));
  panel.SignIn_Failed();
  EXPECT_EQ(panel.message(), SigningInStatusPanel_Controller::kFailedText);
  // Time for three more dot steps, had the animation gone on.
  seconds(1.5);
  EXPECT_EQ(panel.message(), SigningInStatusPanel_Controller::kFailedText) << "the dots have stopped";
  EXPECT_TRUE(panel.isOpen());
  // 2.5 s since the outcome was shown, past its two seconds.
  seconds(1);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(manager().mWaitingForAuth);
  panel.SignIn_Succeeded();
  EXPECT_EQ(panel.message(), SigningInStatusPanel_Controller::kFailedText) << "a closed panel shows nothing";
}

}  // namespace
