// The advertising stand-in: loading in its three modes, the overlay that stands the game
// still, counts down and rewards only a video watched to its end.
#include "PlatformFixture.h"
#include "platform/ads/LocalAdMediation.h"

namespace {

using platform_test::LogCapture;
using platform_test::PlatformFixture;

class AdsStandIn : public PlatformFixture {
 protected:
  LocalAdMediation& ads(StandInMode mode = StandInMode::Answers) {
    AdSettings s;
    s.behaviour.mode = mode;
    s.behaviour.delaySeconds = 1;
    s.adSeconds = 3;
    s.rewardAmount = 50;
    s.rewardCurrency = "diamonds";
    auto& a = engine().addSystem(std::make_unique<LocalAdMediation>(engine(), s));
    AdCallbacks c;
    c.loaded = [this](AdType t) { events.push_back(std::string("loaded ") + adTypeName(t)); };
    c.failedToLoad = [this](AdType t) { events.push_back(std::string("failed ") + adTypeName(t)); };
    c.shown = [this](AdType t) { events.push_back(std::string("shown ") + adTypeName(t)); };
    c.showFailed = [this](AdType t) { events.push_back(std::string("showFailed ") + adTypeName(t)); };
    c.finished = [this](AdType, double amount, const std::string& currency) {
      events.push_back("finished " + std::to_string(static_cast<int>(amount)) + " " + currency);
    };
    c.closed = [this](AdType t, bool finished) {
      events.push_back(std::string("closed ") + adTypeName(t) + (finished ? " finished" : " early"));
    };
    a.setCallbacks(c);
    return a;
  }
  std::vector<std::string> events;
};

TEST_F(AdsStandIn, AdsLoadFailToLoadOrNeverLoad) {
  struct Case {
    StandInMode mode;
    std::vector<std::string> events;
  };
  // Both ads share the one-second delay, yet the comparison expects the interstitial's answer
  // first.
  for (const Case& c : {Case{StandInMode::Answers, {"loaded interstitial", "loaded rewardedVideo"}},
                        Case{StandInMode::Fails, {"failed interstitial", "failed rewardedVideo"}},
                        Case{StandInMode::Silent, {}}}) {
    SCOPED_TRACE(standInModeName(c.mode));
    makeEngine();
    events.clear();
    LocalAdMediation& a = ads(c.mode);
    a.initialize("app-key", true, true, true);
    // 0.9 s is still short of the delay, so no mode may have answered. The further 20 s rule out a
    // late answer in Silent mode and a second "failed" from a repeated attempt.
    seconds(0.9);
    EXPECT_TRUE(events.empty());
    seconds(20);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(a.isLoaded(AdType::RewardedVideo), c.mode == StandInMode::Answers);
    EXPECT_EQ(a.show(AdType::RewardedVideo, "x"), c.mode == StandInMode::Answers);
  }
}

TEST_F(AdsStandIn, NoApplicationKeyNoAds) {
  LogCapture log;
  LocalAdMediation& a = ads();
  a.initialize("", true, true, false);
  seconds(2);
  EXPECT_FALSE(a.isInitialized());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.has(engine::log::Level::Error, "without an application key"));
}

TEST_F(AdsStandIn, ARewardedVideoStandsTheGameStillAndRewardsOnlyWhenWatched) {
  LocalAdMediation& a = ads();
  a.initialize("app-key", false, true, true);
  seconds(1.1);
  // A scale other than 1 makes the later check meaningful: an ad that simply reset the scale to 1
  // on closing would fail it.
  engine().time().setTimeScale(0.5);  // a time slower is on

  struct Case {
    double watch;
    std::vector<std::string> events;
  };
  // With 3 s to watch, 1.5 s leaves 1.5 s, shown as "2 s", and closing then gives no reward. 3.2 s
  // is past the end, so "finished" with the reward must come before "closed".
  for (const Case& c :
       {Case{1.5, {"shown rewardedVideo", "closed rewardedVideo early"}},
        Case{3.2, {"shown rewardedVideo", "finished 50 diamonds", "closed rewardedVideo finished"}}}) {
    SCOPED_TRACE(c.watch);
    events.clear();
    ASSERT_TRUE(a.show(AdType::RewardedVideo, "freeEgg"));
    EXPECT_FALSE(a.isLoaded(AdType::RewardedVideo)) << "a shown ad is used up";
    EXPECT_DOUBLE_EQ(engine().time().timeScale(), 0);
    // Taken after show(), when the scale is already 0. The countdown still has to reach "Done", so
    // it cannot run on game time.
    const double gameTime = engine().time().time();
    seconds(c.watch);
    EXPECT_DOUBLE_EQ(engine().time().time(), gameTime) << "game time stands still behind the ad";
    ASSERT_TRUE(a.overlay().isOpen());
    EXPECT_EQ(a.overlay().message(),
              c.watch < 3 ? "Rewarded video (freeEgg)\n2 s" : "Rewarded video (freeEgg)\nDone");
    ASSERT_TRUE(a.overlay().press("Close"));
    EXPECT_EQ(events, c.events);
    EXPECT_DOUBLE_EQ(engine().time().timeScale(), 0.5) << "the time scale from before";
    // The reload needs no call from the test. It comes after events has been compared, and the
    // next pass clears the list.
    seconds(1.1);
    EXPECT_TRUE(a.isLoaded(AdType::RewardedVideo)) << "the next one is cached";
  }
}

TEST_F(AdsStandIn, AnInterstitialCountsAsSeenWhenClosedAndShowingNothingFails) {
  LocalAdMediation& a = ads();
  a.initialize("app-key", true, false, false);
  EXPECT_FALSE(a.show(AdType::Interstitial, "toMap")) << "not loaded yet";
  seconds(1.1);
  ASSERT_TRUE(a.show(AdType::Interstitial, "toMap"));
  EXPECT_FALSE(a.canShow(AdType::Interstitial, "toMap")) << "one at a time";
  ASSERT_TRUE(a.overlay().press("Close"));
  // The first entry comes from the show() before loading, while the refused canShow() leaves none.
  // Closing at once still counts as finished, but without the "finished" reward event.
  EXPECT_EQ(events, (std::vector<std::string>{"showFailed interstitial", "loaded interstitial",
                                              "shown interstitial", "closed interstitial finished"}));
  EXPECT_FALSE(a.show(AdType::RewardedVideo, "x")) << "not initialised for rewarded videos";
}

}  // namespace
