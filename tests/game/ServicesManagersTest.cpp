// The analytics, remote-configuration, advertising and notifications managers on their
// stand-ins: the boot's services step, the remote values, the event lines, the reward
// notification.
#include <cstdlib>
#include <ctime>

#include "game/ServicesFixture.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalRemoteConfig.h"
#include "platform/device/LocalDeviceServices.h"
#include "platform/notifications/LocalNotifications.h"
#include "zorvik/data/LoadDataRoutine.h"
#include "zorvik/services/APPODEALManagerClass.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/FirebaseManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"
#include "zorvik/services/NotificationsManagerClass.h"
#include "zorvik/services/ServicesBoot.h"

namespace {

using namespace zorvik_test;

// Puts the static constants and bundle settings back to their defaults after each test, because
// remote values are written into them and would leak into the next one.
class ServicesManagersTest : public ServicesFixture {
 protected:
  void TearDown() override {
    Data_Vault::constants = ConstantsClass{};
    Data_Vault::assetBundles = assetBundlesClass{};
    ServicesFixture::TearDown();
  }
};

// Each row boots with a different remote answer and measures how long the boot is held up. A late
// answer still counts, a silent service is given up after about 10 seconds, and malformed text
// ends the wait at once but changes nothing.
TEST_F(ServicesManagersTest, RemoteConfigurationLateNeverOrMalformed) {
  struct Case {
    const char* what;
    StandInMode mode;
    double delay;
    const char* text;
    double bootAtMost;
    const char* url;
    const char* maxLives;
  };
  // The value of testingPlayers is itself JSON inside a string, hence the escaped quotes: it has
  // to be parsed a second time to give the list.
  const char* good =
      R"({"assetBundles_url": "http://cdn.test/zorvik/android/assetBundles/728/", "MaxLives": "10",
                         "testingPlayers": "[{\"id\": \"qa-1\", \"enabled\": true}]"})";
  for (const Case& c : {Case{"late", StandInMode::Answers, 6, good, 6.6,
                             "http://cdn.test/zorvik/android/assetBundles/728/", "10"},
                        Case{"never", StandInMode::Silent, 1, good, 10.2, "file:///shipped/", "12"},
                        Case{"malformed", StandInMode::Answers, 1, "{\"assetBundles_url\": ", 1.6,
                             "file:///shipped/", "12"}}) {
    SCOPED_TRACE(c.what);
    // Starts over by hand for each row, since the test framework does this just once per test. The
    // canvas and scene list are cleared in between so that nothing from the previous row is
    // reused.
    TearDown();
    canvas_ = {};
    scenes_.clear();
    SetUp();
    // The address in force before the fetch; the rows without a usable answer must end with it
    // unchanged.
    Data_Vault::assetBundles.releaseUrl = "file:///shipped/";
    writeData("remote-config.json", c.text);
    remoteDelay = c.delay;
    PlatformSettings s;
    s.remoteConfig.behaviour.mode = c.mode;
    installServices(s);
    GameAnalyticsManagerClass& ga = *manager().GameAnalyticsMan;
    ga.Start();
    // Runs the routine to its end and gives the time it took in seconds, compared with both bounds
    // below.
    const double took = run(ga.getRemoteConfigDataCo());
    EXPECT_LE(took, c.bootAtMost) << "the boot's wait for the remote configuration";
    // The lower bound shows that the boot really waited: for the late row min(6, 10) - 0.05 = 5.95
    // seconds.
    EXPECT_GE(took, std::min(c.delay, 10.0) - 0.05);
    EXPECT_EQ(Data_Vault::assetBundles.releaseUrl, c.url);
    EXPECT_EQ(Data_Vault::constants.MaxLives, c.maxLives) << "a constant under its own name";
    // Building the bundle list must leave the address as it is, so it is compared again
    // afterwards.
    storage().prepareAssetBundlesList();
    EXPECT_EQ(Data_Vault::assetBundles.releaseUrl == c.url, true) << "the catalogue keeps the remote address";
    if (std::string(c.what) == "late") {
      ASSERT_EQ(ga.testingPlayers.size(), 1u);
      EXPECT_EQ(ga.testingPlayers[0].id, "qa-1");
      EXPECT_TRUE(ga.testingPlayers[0].enabled);
    }
  }
}

// Two arrivals in one session. The second mixes a broken list, an empty constant and a good one,
// so it shows that each value is judged alone: the bad ones are refused and freeTimeSecs still
// gets through.
TEST_F(ServicesManagersTest, ALaterArrivalAppliesAgainButABadListOrEmptyConstantChangesNothing) {
  writeData("remote-config.json",
            R"({"testingPlayers": "[{\"id\": \"qa-1\", \"enabled\": true}]", "MaxLives": "9"})");
  installServices({});
  GameAnalyticsManagerClass& ga = *manager().GameAnalyticsMan;
  ga.Start();
  run(ga.getRemoteConfigDataCo());
  ASSERT_EQ(ga.testingPlayers.size(), 1u);
  EXPECT_EQ(Data_Vault::constants.MaxLives, "9");

  // Started after the first arrival, so the error found below can come from the second one alone.
  ServicesLog log;
  writeData("remote-config.json",
            R"({"testingPlayers": "not a list", "MaxLives": "", "freeTimeSecs": "20"})");
  world().service<IRemoteConfig>()->fetch();
  seconds(1.1);
  EXPECT_EQ(ga.testingPlayers.size(), 1u) << "the previous list stays";
  EXPECT_TRUE(log.hasError("testingPlayers"));
  EXPECT_EQ(Data_Vault::constants.MaxLives, "9") << "an empty value is refused; the value in force stays";
  EXPECT_EQ(Data_Vault::constants.freeTimeSecs, "20");
}

// Goes through a whole run, from services to loading to quitting, and compares the complete list
// of event lines in order. An event that is missing, doubled or out of place fails it.
TEST_F(ServicesManagersTest, TheBootsServiceStepWritesTheStartEventsAndALoadItsEvent) {
  PlatformSettings s;
  s.device.installReferrer = "utm_source=friend";
  s.device.launchLink = "zorvik://level/7";
  installServices(s);
  writeData("remote-config.json", "{}");
  const playerDataClass record = playedRecord("2025-06-01T08:00:00Z");
  Data_Vault::playerData = record;
  storage().SaveData(StorageManagerClass::dataSavedNotification::Hide);
  // Emptied after saving, so that the player name in the load event has to come from the file.
  Data_Vault::playerData = playerDataClass{};

  run(ServicesBoot::startServices(manager()));
  EXPECT_TRUE(gpg().gpg_initialized_ok());
  EXPECT_EQ(manager().InstallReferrer, "utm_source=friend");
  EXPECT_EQ(manager().InstallIntentExtras, "zorvik://level/7");
  auto routine = storage().LoadData();
  // Steps the load by hand, one engine frame and one routine update at a time, for 15 seconds at
  // most so that a stuck load ends the loop.
  for (int i = 0; i < 60 * 15 && !routine->finished(); ++i) {
    engine_->runFrame();
    routine->update(1.0 / 60);
  }
  seconds(1);
  // Quitting writes the last two lines, which is why the file is read after it.
  manager().QuitGame();

  const std::vector<std::string> names = analyticsNames();
  const std::vector<std::string> expected = {
      "event event event_gameStarted",    "design design event:gameStarted", "social activateApp activateApp",
      "social appEvent game_gameStarted", "event event event_fileLoaded",    "design design event:fileLoaded",
      "event event event_gameEnded",      "design design event:gameEnded"};
  EXPECT_EQ(names, expected);
  const auto lines = analyticsLines();
  ASSERT_EQ(lines.size(), expected.size());
  EXPECT_EQ(lines[0]["fields"]["installReferrer"], "utm_source=friend");
  EXPECT_EQ(lines[0]["fields"]["deepLink"], "zorvik://level/7");
  EXPECT_EQ(lines[0]["fields"]["deviceDetails_deviceType"], "Desktop");
  EXPECT_EQ(lines[1]["fields"].size(), 3u) << "clientVersion, installReferrer, deepLink";
  EXPECT_EQ(lines[4]["fields"]["playerName"], "Zoë Ålander 山田");
  EXPECT_FALSE(lines[4]["fields"]["deviceId"].get<std::string>().empty());
  EXPECT_EQ(lines[6]["fields"]["playerName"], "Zoë Ålander 山田");
}

// The silent mode keeps event analytics from ever becoming ready, while design events need no such
// answer. The one line left also shows that the dropped event is not kept for later.
TEST_F(ServicesManagersTest, EventsBeforeEventAnalyticsIsReadyAreDropped) {
  PlatformSettings s;
  s.analytics.behaviour.mode = StandInMode::Silent;
  installServices(s);
  manager().GameAnalyticsMan->Start();
  manager().FirebaseManager->Start();
  seconds(5);
  AnalyticsEvents::action(manager(), "musicOFF", "action:musicOFF");
  EXPECT_EQ(analyticsNames(), std::vector<std::string>{"design design action:musicOFF"})
      << "the design event goes, the event-analytics one is dropped";
}

TEST_F(ServicesManagersTest, InventoryRowsSendTheirParallelNames) {
  installServices({});
  manager().GameAnalyticsMan->Start();
  manager().FirebaseManager->Start();
  seconds(1);
  // One call for each kind of event. In the list below each gives two lines, first for event
  // analytics and then under the parallel name of the design service.
  AnalyticsEvents::levelCompleted(manager(), 3);
  AnalyticsEvents::action(manager(), "musicOFF", "action:musicOFF");
  AnalyticsEvents::showScreen(manager(), "optionsPanel");
  AnalyticsEvents::adShown(manager(), "rewardedVideo", "local", "freeEgg");
  AnalyticsEvents::startBundleDownloadError(manager());
  const auto lines = analyticsLines();
  std::vector<std::string> names = analyticsNames();
  // Cut from names but not from lines, so the indices differ by two: lines[2] is the level event
  // at names[0], and lines[4] is the action event at names[2].
  names.erase(names.begin(), names.begin() + 2);  // the start events
  EXPECT_EQ(names, (std::vector<std::string>{
                       "event event event_levelCompleted", "design progression level_3",
                       "event event event_action", "design design action:musicOFF",
                       "event event event_showScreen", "design design showScreen:optionsPanel",
                       "event event event_showAd", "design ad rewardedVideo", "event event event_showScreen",
                       "design error start bundle download error"}));
  EXPECT_EQ(lines[4]["fields"]["musicOFF"], 1.0) << "the parameter named after the action, valued 1";
  EXPECT_EQ(lines[2]["fields"]["levelNum"], "3");
  // 3903 = 1 × 3600 + 5 × 60 + 3, and the parts are written without leading zeros.
  EXPECT_EQ(AnalyticsEvents::playDuration(3903), "1:5:3");
}

TEST_F(ServicesManagersTest, AdvertisingStartsWithTheDeploymentKeyAndAVideoRewardsWhenWatched) {
  installServices({});
  APPODEALManagerClass& ads = *manager().APPODEALManager;
  {
    // The missing key is provoked on purpose. The braces end the capture here, so errors in the
    // rest of the test are printed again.
    ServicesLog log;
    ads.Initialize();
    EXPECT_TRUE(log.hasError("no application key"));
  }
  auto* mediation = dynamic_cast<LocalAdMediation*>(world().service<IAdMediation>());
  ASSERT_NE(mediation, nullptr);
  EXPECT_FALSE(mediation->isInitialized());

  // The key is read when Initialize is called, so writing the file now and calling it a second
  // time is enough; the earlier failure does not block it.
  std::ofstream(root_ / "assets" / "deployment.json")
      << R"({"adsApplicationKey": "0123456789abcdef0123456789abcdef0123456789abcdef"})";
  ads.Initialize();
  EXPECT_EQ(mediation->appKey(), "0123456789abcdef0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(mediation->consent());
  EXPECT_FALSE(ads.isRewardedVideoReady("freeEgg")) << "loading";
  // The ads answer after 0.5 seconds, so a second is enough for both kinds to load.
  seconds(1);
  EXPECT_TRUE(ads.isInterstitialCached);
  ASSERT_TRUE(ads.isRewardedVideoReady("freeEgg"));
  std::vector<std::string> rewards;
  // Collects the rewards as text, so the final comparison checks the amount, the currency and that
  // there was exactly one.
  ads.rewardedVideoFinished = [&](double amount, const std::string& currency) {
    rewards.push_back(std::to_string(static_cast<int>(amount)) + " " + currency);
  };
  ads.ShowRewardedVideo("freeEgg");
  ASSERT_TRUE(mediation->isShowing());
  // Runs just past the length of the ad, because closing it sooner would not count as watched.
  seconds(mediation->settings().adSeconds + 0.1);
  ASSERT_TRUE(mediation->overlay().press("Close"));
  EXPECT_EQ(rewards, std::vector<std::string>{"1 reward"});
}

// Runs in a fixed time zone two hours ahead of UTC, since the reward is due at an hour of local
// time and the result would otherwise depend on the machine.
class NotificationsManagerTest : public ServicesFixture {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    // POSIX counts the offset westward, so the minus sign means ahead of UTC. It is set before the
    // base fixture starts, so that its set-up runs in this zone too.
    setenv("TZ", "UTC-2", 1);  // local time is UTC + 2
    tzset();
    ServicesFixture::SetUp();
  }
  void TearDown() override {
    ServicesFixture::TearDown();
    // A variable that was not set before is removed, not left empty, and tzset makes the C library
    // read the change.
    if (oldTz_)
      setenv("TZ", oldTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // A player with lives missing, loaded in this process.
  void loadPlayer() {
    Data_Vault::playerData = playedRecord("2025-06-01T08:00:00Z");
    storage().SaveData(StorageManagerClass::dataSavedNotification::Hide);
    // Marks the data as loaded, without which a pause schedules nothing, as the end of the pause
    // test shows.
    storage().fileLoaded = true;
  }
  LocalNotifications& notifications() {
    return *dynamic_cast<LocalNotifications*>(world().service<INotifications>());
  }
  void setLocalTime(int hour, int minute) {
    // 2026-01-01 is day 0; local = UTC + 2.
    clock_->setUtcNowMicros((kStart + (hour - 2) * 3600LL + minute * 60LL) * 1000000);
    engine_->runFrame();
  }
  std::optional<std::string> oldTz_;
};

// 11:00 local is 09:00 UTC, 9 × 3600 seconds into the day. At 10:59 the reward is still due today;
// from 11:00 sharp it moves on by 4 × 86400 seconds, so it is never set for the current moment.
TEST_F(NotificationsManagerTest, TheRewardFiresAtElevenLocalTodayOrFourDaysOn) {
  struct Case {
    int hour, minute;
    std::int64_t fireAfterStart;  // seconds after 2026-01-01T00:00Z
  };
  for (const Case& c : {Case{10, 0, 9 * 3600}, Case{10, 59, 9 * 3600}, Case{11, 0, 9 * 3600 + 4 * 86400},
                        Case{23, 30, 9 * 3600 + 4 * 86400}}) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    const auto now =
        std::chrono::sys_seconds(std::chrono::seconds(kStart + (c.hour - 2) * 3600LL + c.minute * 60LL));
    EXPECT_EQ(NotificationsManagerClass::rewardFireTime(now).time_since_epoch().count(),
              kStart + c.fireAfterStart);
  }
}

TEST_F(NotificationsManagerTest, PauseSchedulesBothAndResumeCancelsThem) {
  installServices({});
  NotificationsManagerClass& n = *manager().NotificationsMan;
  // Replaces the manager's own reckoning with a fixed answer, which makes the fire time of the
  // lives notification exact.
  n.totalRecoveryTime = [] { return std::int64_t{2600}; };  // three lives missing, 100 s into the period
  run(n.initializeCo());
  EXPECT_EQ(notifications().permission(), NotificationPermission::Allowed);
  ASSERT_EQ(notifications().channels().size(), 1u);
  EXPECT_EQ(notifications().channels()[0].name, "Default Channel");
  loadPlayer();
  setLocalTime(10, 0);
  // Noted before the pause, because the lives notification is due 2600 seconds from that moment.
  const std::int64_t pausedAt = engine_->time().utcNowMicros() / 1000000;

  manager().onApplicationPause(true);
  ASSERT_EQ(notifications().scheduled().size(), 2u);
  // The order matters here: lives first, reward second. These refer to entries of the list and are
  // used up before the resume empties it.
  const Notification& lives = notifications().scheduled()[0];
  const Notification& reward = notifications().scheduled()[1];
  EXPECT_EQ(lives.title, "Messge From Fairy");
  EXPECT_EQ(lives.text, "All aggs are now ready, let's go");
  EXPECT_EQ(lives.fireTimeUnixSeconds, pausedAt + 2600);
  EXPECT_EQ(lives.intentData, "");
  EXPECT_EQ(reward.title, "Free Diamonds");
  EXPECT_EQ(reward.text, "Hey Zoë Ålander 山田, here free 100 Diamonds");
  EXPECT_EQ(reward.fireTimeUnixSeconds, kStart + 9 * 3600) << "11:00 local the same day";
  EXPECT_EQ(reward.intentData, NotificationsManagerClass::kRewardIntentData);

  manager().onApplicationPause(false);
  EXPECT_TRUE(notifications().scheduled().empty());

  // With nothing to recover there is no lives notification, and the reward moves to the front of
  // the list.
  n.totalRecoveryTime = [] { return std::int64_t{0}; };  // all lives present
  manager().onApplicationPause(true);
  ASSERT_EQ(notifications().scheduled().size(), 1u);
  EXPECT_EQ(notifications().scheduled()[0].title, "Free Diamonds");

  manager().onApplicationPause(false);
  // Without loaded data both are held back, the reward included.
  storage().fileLoaded = false;  // a new player before the next boot
  manager().onApplicationPause(true);
  EXPECT_TRUE(notifications().scheduled().empty());
}

// A notification is paid when it matches one the game scheduled, by id and fire time, once its
// moment has come. The amount is the game's own 100, whatever the data says, and it is paid once.
TEST_F(NotificationsManagerTest, ARewardNotificationIsCreditedOnceAndForgedOnesAreRefused) {
  installServices({});
  run(manager().NotificationsMan->initializeCo());
  loadPlayer();
  setLocalTime(10, 0);
  manager().QuitGame();  // schedules for 11:00
  ASSERT_EQ(notifications().scheduled().size(), 1u);
  // A copy, because the variants below are built from it and it has to outlast the list it came
  // from.
  Notification scheduled = notifications().scheduled()[0];
  const auto diamonds = [] { return std::stoi(Data_Vault::playerData.diamonds.value_or("0")); };
  const int before = diamonds();
  NotificationsManagerClass& n = *manager().NotificationsMan;

  struct Case {
    const char* what;
    Notification notification;
    // Counted from the start of the test and not per row, so a row that pays nothing repeats the
    // total reached before it.
    int credited;
  };
  Notification early = scheduled;  // opened before its moment (a forged launch)
  Notification unknown = scheduled;
  unknown.id += 40;
  Notification moved = scheduled;
  moved.fireTimeUnixSeconds -= 3600;
  Notification greedy = scheduled;
  greedy.intentData = "{'action':'freeReward','data':{'reward':'diamonds','amount':'100000'}}";
  Notification lives;
  lives.id = 99;
  // Runs on its own while the clock still says 10:00, an hour before the reward is due.
  for (const Case& c : {Case{"before its moment", early, 0}}) {
    SCOPED_TRACE(c.what);
    n.processOpenedNotification(c.notification);
    EXPECT_EQ(diamonds(), before + c.credited);
  }
  setLocalTime(11, 5);
  // The order matters. The three that must be refused come first, at a total of 0. The one with
  // 100000 in its data has the right id and time and is paid 100. The genuine one then finds that
  // id already credited, and the total stays at 100.
  for (const Case& c :
       {Case{"an id this game never scheduled", unknown, 0}, Case{"another fire time", moved, 0},
        Case{"no data (lives ready)", lives, 0}, Case{"a larger amount in its data", greedy, 100},
        Case{"the same notification again", scheduled, 100}}) {
    SCOPED_TRACE(c.what);
    n.processOpenedNotification(c.notification);
    EXPECT_EQ(diamonds(), before + c.credited);
  }
  // Read from disk and not from memory, to show that the credit survives even if the game ends
  // right after.
  auto saved = storage().readLocalFile();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->diamonds, std::to_string(before + 100)) << "saved at once";
}

TEST_F(NotificationsManagerTest, TheNotificationThatOpenedTheGameIsCreditedAtBoot) {
  installServices({});
  run(manager().NotificationsMan->initializeCo());
  loadPlayer();
  setLocalTime(10, 0);
  manager().QuitGame();
  // Kept as a plain number, since that is all the next start is told about the notification.
  const int id = notifications().scheduled()[0].id;
  const int before = std::stoi(Data_Vault::playerData.diamonds.value_or("0"));

  // The next start, after 11:00, from the notification.
  PlatformSettings s;
  s.notifications.openedNotificationId = id;
  auto& next = engine_->addSystem(std::make_unique<LocalNotifications>(*engine_, s.notifications));
  setLocalTime(12, 0);
  ASSERT_TRUE(next.lastOpenedNotification());
  run(manager().NotificationsMan->initializeCo());
  EXPECT_EQ(std::stoi(Data_Vault::playerData.diamonds.value_or("0")), before + 100);
  EXPECT_TRUE(next.scheduled().empty()) << "everything pending is cancelled at boot";
  // A second pass over the same opened notification, as when the services step runs again, must
  // not pay another 100.
  run(manager().NotificationsMan->initializeCo());
  EXPECT_EQ(std::stoi(Data_Vault::playerData.diamonds.value_or("0")), before + 100) << "once";
}

}  // namespace
