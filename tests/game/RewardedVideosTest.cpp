// Rewarded videos and interstitials on the advertising stand-in: a reward for every video
// watched to its end, exactly once, and for nothing else; a video always paid to the offer
// that showed it; interstitials on the way to a scene at their pace.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ExtrasAdsFixture.h"
#include "engine/scene/SceneManager.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/LocalAnalytics.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/economy/Store_Panel_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/services/FirebaseManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"
#include "zorvik/ui/Verifing_Panel_Controller.h"

namespace zorvik_test {
namespace {

using Rewarded = ExtrasAdsFixture;

enum class Viewer { ToTheEnd, ClosedEarly, NoVideo };

// Plays the video a flow shows as the viewer does; false when none came up.
bool view(Rewarded& t, LocalAdMediation& ads, Viewer how, const std::function<void(double)>& seconds) {
  // Returns true without looking at the screen, so the caller's reward check is what shows that
  // nothing was paid.
  if (how == Viewer::NoVideo) return true;
  // Waits at most 300 frames, 5 seconds, because the flow may take a while before it shows the
  // video.
  for (int i = 0; i < 300 && !ads.isShowing(); ++i) seconds(1.0 / 60);
  if (!ads.isShowing()) return false;
  // Close is pressed in both cases. What differs is the time before it: just past the full length
  // of the ad, or half a second into it.
  seconds(how == Viewer::ToTheEnd ? Rewarded::kAdSeconds + 0.2 : 0.5);
  ads.overlay().press("Close");
  (void)t;
  return true;
}

// Each row opens a fresh session, brings up one offer, notes the balance, starts the offer and
// lets the viewer act. The balance is then read again through the same function, so one set of
// checks serves diamonds, lives and match time.
TEST_F(Rewarded, EachOfferPaysOnceForAVideoWatchedToItsEndAndNeverOtherwise) {
  struct Case {
    const char* offer;
    StandInMode mode;
    Viewer viewer;
    bool paid;
  } cases[] = {
      {"store", StandInMode::Answers, Viewer::ToTheEnd, true},
      {"store", StandInMode::Answers, Viewer::ClosedEarly, false},
      {"store", StandInMode::Fails, Viewer::NoVideo, false},
      {"store", StandInMode::Silent, Viewer::NoVideo, false},
      {"livesDialog", StandInMode::Answers, Viewer::ToTheEnd, true},
      {"livesDialog", StandInMode::Answers, Viewer::ClosedEarly, false},
      {"livesDialog", StandInMode::Fails, Viewer::NoVideo, false},
      {"freeTime", StandInMode::Answers, Viewer::ToTheEnd, true},
      {"freeTime", StandInMode::Answers, Viewer::ClosedEarly, false},
      {"freeTime", StandInMode::Silent, Viewer::NoVideo, false},
      {"gameOverEgg", StandInMode::Answers, Viewer::ToTheEnd, true},
      {"gameOverEgg", StandInMode::Answers, Viewer::ClosedEarly, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer) + " in mode " + standInModeName(c.mode) +
                 (c.viewer == Viewer::ToTheEnd      ? ", watched"
                  : c.viewer == Viewer::ClosedEarly ? ", closed"
                                                    : ""));
    LevelSession& s = openWithAds(c.mode);
    const std::string offer = c.offer;
    // view() is a free function and cannot call the fixture's own seconds(), so it gets this
    // wrapper.
    const auto secondsFn = [this](double d) { seconds(d); };
    int before = 0;
    // Reads the balance the offer pays into. It is called after the video, so it must not hold on
    // to anything that may be gone by then.
    std::function<int()> reward;
    if (offer == "store") {
      slots().StorePanel->Activate("Store");
      seconds(1);
      // Noted once the panel is open and before the action, so that only the offer itself can
      // account for a difference.
      before = diamonds();
      reward = [] { return diamonds(); };
      slots().StorePanel->FreeDiamonds_Action();
    } else if (offer == "livesDialog") {
      // No lives left and recovery started just now, so no life should come back by itself during
      // the few seconds of the test and be mistaken for the reward.
      Data_Vault::playerData.remainingLives = "0";
      Data_Vault::playerData.livesRecoverySwitch = "1";
      Data_Vault::playerData.livesRecoveryStartDateTime = utcNow();
      slots()._Lives_Dialog_Controller->Activate();
      seconds(1);
      EXPECT_TRUE(showing("GameCanvas/LivesDialog/Content/Frame/freeEggBtnHolder/freeEggBtn"));
      before = lives();
      reward = [] { return lives(); };
      slots()._Lives_Dialog_Controller->FreeEgg_Action();
    } else if (offer == "freeTime") {
      // Lets the match clock run out within a second, which opens the game-over panel with the
      // offer of more time.
      s.controller()->RemainingMatchTime = 1;
      ASSERT_TRUE(runUntil([&] { return slots()._GameOver_Panel_Controller->isOpen(); }, 300));
      seconds(1);
      EXPECT_TRUE(showing("GameCanvas/GameOverPanel/Content/Frame/freeTimeBtnHolder/freeTimeBtn"));
      before = static_cast<int>(s.controller()->RemainingMatchTime);
      // A handle rather than a pointer: if the level has been destroyed by the time of the check,
      // the reward reads -1 and the comparison fails instead of touching a dead object.
      engine::ComponentHandle<Level_Controller> level(s.controller());
      reward = [level] { return level ? static_cast<int>(level->RemainingMatchTime) : -1; };
      slots()._GameOver_Panel_Controller->FreeTime_Action();
    } else {
      Data_Vault::playerData.remainingLives = "1";
      Level_Controller::_The_Egg_Manager.Destroy_Egg();
      ASSERT_TRUE(runUntil([&] { return slots()._GameOver_Panel_Controller->isOpen(); }, 120));
      seconds(1.5);
      // Read after the egg is destroyed and the panel is open, so a life taken for the loss is
      // already out of the balance.
      before = lives();
      reward = [] { return lives(); };
      slots()._GameOver_Panel_Controller->FreeEgg_Action();
    }
    ASSERT_TRUE(view(*this, *ads_, c.viewer, secondsFn));
    seconds(8);  // the five checks and the reward's wait
    // The store pays 15 diamonds, more time is 15 seconds, and the two egg offers pay one life.
    // The margin of 8 for time still tells paid from unpaid, since an unpaid clock would be 15
    // short.
    const int expected = offer == "store" ? 15 : offer == "freeTime" ? 15 : 1;
    // The clock runs on again once the panel has closed with more time: at most a second gone.
    if (offer == "freeTime" && c.paid)
      EXPECT_NEAR(reward(), before + expected, 8);
    else
      EXPECT_EQ(reward(), before + (c.paid ? expected : 0));
    // Paid or not, the flow must leave nothing behind: no video waiting for its offer, the status
    // back to Null and the verifying panel shut. Leftovers could be taken up by the next offer.
    EXPECT_EQ(adsManager().pendingVideos(), 0u);
    EXPECT_EQ(adsManager()._rewardedVideoAdStatus, AdsManagerClass::rewardedVideoAdStatus::Null);
    EXPECT_FALSE(slots()._Verifing_Panel_Controller->isOpen());
    if (offer == "store") {
      // Saved at once: the file on disk has the new balance.
      EXPECT_EQ(saved().diamonds, std::to_string(before + (c.paid ? 15 : 0)));
    }
  }
}

// Two flows of the same offer in one session. The first loses its panel while the video plays and
// is still paid. The second is closed early and must not collect anything left by the first.
TEST_F(Rewarded, AVideoFinishedAfterItsFlowStoppedIsPaidToItsOfferAndNeverToTheNext) {
  openWithAds(StandInMode::Answers);
  Store_Panel_Controller& store = *slots().StorePanel;
  store.Activate("Store");
  seconds(1);
  const int before = diamonds();
  store.FreeDiamonds_Action();
  ASSERT_TRUE(videoUp());
  // The flow is gone (its panel shut at once) while its video still plays.
  store.closeNow();
  watchToTheEnd();
  // With its flow stopped, the finished video must not bring up the verifying panel.
  EXPECT_FALSE(slots()._Verifing_Panel_Controller->isOpen());
  seconds(1);
  EXPECT_EQ(diamonds(), before + 15);  // paid to the offer that showed it
  // The next flow's video is closed early: it must not find the earlier one.
  seconds(2);
  store.Activate("Store");
  seconds(1);
  store.FreeDiamonds_Action();
  ASSERT_TRUE(videoUp());
  closeEarly();
  seconds(8);
  // Still the balance after one reward: a second payment would make it 30 above the start.
  EXPECT_EQ(diamonds(), before + 15);
  EXPECT_EQ(adsManager().pendingVideos(), 0u);
}

TEST_F(Rewarded, AFreeLifeAskedForByAPlayRequestStartsTheLevelAtOnce) {
  LevelSession& s = openWithAds(StandInMode::Answers);
  Data_Vault::playerData.remainingLives = "0";
  Data_Vault::playerData.livesRecoverySwitch = "1";
  Data_Vault::playerData.livesRecoveryStartDateTime = utcNow();
  Lives_Dialog_Controller& dialog = *slots()._Lives_Dialog_Controller;
  dialog.ActivateThenLoadLevel(1);
  seconds(1);
  // Taken before the reward so that a restart can be told from the level that is already running.
  engine::ComponentHandle<Level_Controller> before(s.controller());
  dialog.FreeEgg_Action();
  ASSERT_TRUE(videoUp());
  watchToTheEnd();
  // Allows 240 frames, 4 seconds, for the reward to be checked and the loading panel to come up.
  ASSERT_TRUE(runUntil([&] { return slots().LoadingPanel->isActive(); }, 60 * 4));
  EXPECT_EQ(lives(), 1);
  // The request to load a level is used up; if it stayed set, a later free life could start a
  // level nobody asked for.
  EXPECT_FALSE(dialog.LoadLevelAfterwords);
  // Both halves are needed: the old controller is gone, and a new one stands in its place.
  ASSERT_TRUE(runUntil([&] { return !before && s.controller(); }, 600));  // the level started again
  EXPECT_EQ(saved().remainingLives, "1");
}

TEST_F(Rewarded, TheWinningPanelsFiftyDiamondsGoHomeWithoutAnInterstitial) {
  LevelSession& s = openWithAds(StandInMode::Answers, "Level_1");
  // Plays the level to a real win with its stored solution, because the offer sits on the winning
  // panel.
  s.setTaps(solution("Level_1"));
  ASSERT_TRUE(runUntil([&] { return s.won(); }, 2400));
  seconds(5);
  addWorldMap();
  EXPECT_TRUE(showing("GameCanvas/WinningPanel/Content/Frame/freeDiamondsPanel"));
  // Long past the interstitials' pace: only the watched video holds one back.
  clock().advanceUtcSeconds(20 * 60);
  const int before = diamonds();
  slots()._Winning_Panel_Controller->FreeDiamonds_Action();
  ASSERT_TRUE(videoUp());
  watchToTheEnd();
  // Looked at after each step, since an interstitial that came and went before the map appeared
  // would be missed by a single check at the end.
  bool interstitial = false;
  for (int i = 0; i < 60 * 6 && activeScene() != "World_Map"; ++i) {
    session_->step();
    interstitial = interstitial || ads_->isShowing();
  }
  EXPECT_EQ(activeScene(), "World_Map");
  EXPECT_FALSE(interstitial);
  EXPECT_EQ(diamonds(), before + 50);
  EXPECT_EQ(saved().diamonds, std::to_string(before + 50));
  EXPECT_TRUE(slots()._Winning_Panel_Controller->adswatched);
}

// Covers both ways of having no video: a load that fails and one that is never answered. The
// message must come up within one frame of the press.
TEST_F(Rewarded, WithNoVideoTheOffersSayTheAdIsNotReady) {
  for (StandInMode mode : {StandInMode::Fails, StandInMode::Silent}) {
    SCOPED_TRACE(standInModeName(mode));
    openWithAds(mode);
    slots().StorePanel->Activate("Store");
    seconds(1);
    EXPECT_FALSE(showing("GameCanvas/StorePanel/Content/Frame/bodyStore/fDBShockwave"));
    slots().StorePanel->FreeDiamonds_Action();
    session_->step();
    EXPECT_FALSE(ads_->isShowing());
    EXPECT_TRUE(toastShown("Ad not ready yet"));
  }
}

TEST_F(Rewarded, TheIconsBadgeOverTheStoreButtonShowsWhileAFreeDiamondsVideoIsReady) {
  for (StandInMode mode : {StandInMode::Answers, StandInMode::Fails}) {
    SCOPED_TRACE(standInModeName(mode));
    openWithAds(mode);
    slots().StorePanel->WatchFreeDiamonds();
    seconds(6);  // one round of the five-second watch
    engine::SceneObject* badge =
        session_->engine().world().findByPath("GameCanvas/IconsPanel/Content/iconsPanel_freeDiamondsNotif");
    ASSERT_NE(badge, nullptr);
    // Compares the object's own active flag, so the result does not depend on whether the icons
    // panel above it is showing.
    EXPECT_EQ(badge->activeSelf(), mode == StandInMode::Answers);
  }
}

TEST_F(Rewarded, TheStoreAndEveryAdShownAreReportedToAnalytics) {
  LevelSession& s = openWithAds(StandInMode::Answers);
  AnalyticsSettings settings;
  settings.behaviour.delaySeconds = 0;
  s.engine().addSystem(std::make_unique<LocalAnalytics>(s.engine(), settings));
  gm().GameAnalyticsMan->Start();
  gm().FirebaseManager->Start();
  seconds(0.5);
  slots().StorePanel->Activate("Store");
  seconds(1);
  slots().StorePanel->FreeDiamonds_Action();
  ASSERT_TRUE(videoUp());
  watchToTheEnd();
  seconds(4);
  // Carries the clock past the interstitials' pace, so the load that follows shows the second ad
  // of this test.
  clock().advanceUtcSeconds(20 * 60);
  slots().LoadingPanel->Activate("Level_1", false);
  ASSERT_TRUE(videoUp());
  ads_->overlay().press("Close");
  std::ifstream in(scratch_ / "data" / "analytics.jsonl");
  std::vector<std::string> written;
  for (std::string line; std::getline(in, line);) {
    const auto l = nlohmann::json::parse(line);
    written.push_back(l["sdk"].get<std::string>() + " " + l["kind"].get<std::string>() + " " +
                      l["name"].get<std::string>());
  }
  const auto count = [&](const std::string& name) {
    return std::count(written.begin(), written.end(), name);
  };
  EXPECT_EQ(count("event event event_showScreen"), 1);
  EXPECT_EQ(count("design design showScreen:storePanel"), 1);
  // Two in event analytics, one for the rewarded video and one for the interstitial, while the
  // design events below count them apart by type.
  EXPECT_EQ(count("event event event_showAd"), 2);
  EXPECT_EQ(count("design ad rewardedVideo"), 1);
  EXPECT_EQ(count("design ad interstitial"), 1);
}

// ---- interstitials ----

TEST_F(Rewarded, InterstitialsShowOnQualifyingLoadsAtTheirPace) {
  // The rows share one session and build on each other: an interstitial shown in one row starts
  // the wait for the next. The rows at minute 50 come 18 minutes after the one at 32, so the pace
  // no longer holds them back and just the kind of load or the switch does. The last row proves it
  // by showing one.
  openWithAds(StandInMode::Answers);
  Loading_Panel_Controller& loading = *slots().LoadingPanel;
  enum class Load { Named, Play, Reload, AfterVideo };
  struct Case {
    double minutesFromStart;
    Load load;
    const char* interveningAds;
    bool shown;
  } cases[] = {
      {1, Load::Named, "ON", false},  // the first 15 minutes are free of them
      {16, Load::Named, "ON", true},
      {26, Load::Named, "ON", false},  // 10 minutes after the last one
      {32, Load::Named, "ON", true},   // 16 minutes after it
      {50, Load::Play, "ON", false},   // a level is never entered through one
      {50, Load::Reload, "ON", false},
      {50, Load::AfterVideo, "ON", false},  // a rewarded video was just watched
      {50, Load::Named, "on", false},       // only exactly "ON"
      {50, Load::Named, "ON", true},
  };
  const auto start = clock().utcNowMicros();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minutesFromStart) + " min, " + c.interveningAds);
    // Set from the common start rather than advanced, so the frames run by earlier rows do not add
    // up.
    clock().setUtcNowMicros(start + static_cast<std::int64_t>(c.minutesFromStart * 60e6));
    Data_Vault::constants.interveningAds = c.interveningAds;
    switch (c.load) {
      case Load::Named:
        loading.Activate("Level_1", false);
        break;
      case Load::AfterVideo:
        loading.Activate("Level_1", true);
        break;
      case Load::Play:
        loading.ActivatePlayRequest(1);
        break;
      case Load::Reload:
        loading.ReloadCurrentLevel();
        break;
    }
    bool shown = false;
    for (int i = 0; i < 180 && !shown; ++i) {
      session_->step();
      shown = ads_->isShowing();
    }
    EXPECT_EQ(shown, c.shown);
    if (shown) ads_->overlay().press("Close");
    // The load must be over before the next row asks for another one.
    runUntil([&] { return !loading.isActive(); }, 600);
    seconds(1);  // the next interstitial loads
  }
  // The constants are static and outlive this test, so the switch is put back for those that
  // follow.
  Data_Vault::constants.interveningAds = "ON";
}

TEST_F(Rewarded, AClockSetBackHoldsRewardedVideosUntilItPassesTheLastOne) {
  openWithAds(StandInMode::Answers);
  EXPECT_TRUE(adsManager().isRewardedVideoReady("freeDiamonds_15"));
  // Puts the last video five minutes into the future, as it looks after the clock was set back.
  // Going 301 seconds forward passes that moment by one second, and the offer is ready again.
  adsManager().latestRewardedVidoDisplay_DateTime =
      gm().CommonMethods.LiveDateTime() + std::chrono::minutes(5);
  EXPECT_FALSE(adsManager().isRewardedVideoReady("freeDiamonds_15"));
  clock().advanceUtcSeconds(5 * 60 + 1);
  session_->step();
  EXPECT_TRUE(adsManager().isRewardedVideoReady("freeDiamonds_15"));
}

}  // namespace
}  // namespace zorvik_test
