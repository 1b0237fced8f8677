// The road from launch to the world map, as a player meets it: the expansion-file check,
// the logos, the start content from a real web server, the interface scene, the language
// choice and the map; then later starts, a reload of the boot scene and the faults a
// download can meet on the way.
#include <gtest/gtest.h>

#include "bundles/LighttpdServer.h"
#include "content/BootFixture.h"
#include "net/TestHttpServer.h"
#include "zorvik/content/BundleSelection.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/core/Goto_SceneName.h"
#include "zorvik/map/World_Map_Controller.h"
#include "zorvik/ui/StartGamePanel_Controller.h"

namespace {

using namespace zorvik_test;
using Low = AssetBundleManager_Low_APIs;
using Logo = PreparationCanvas_Controller::Logo;

// Starts the whole game as on a device and follows it from the first scene to the world map and on
// into a level. A test prepares the catalogue address, the saved settings and the kind of build
// before startGame(), then steps frames until a state is reached and reads panels, settings, log
// entries and the server's request lines. Calling startGame() again replaces the engine and keeps
// the data folder, which is how a later start on the same device is played. Waits are mostly on a
// panel being fully open, since its buttons are used right after.
int countOf(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

// Looks at captured entries of every level, as the level is not checked, and counts an entry once
// however often it holds the text.
int countInfo(const std::string& part) {
  int n = 0;
  for (const auto& e : engine::log::captured()) n += e.message.find(part) != std::string::npos;
  return n;
}

class BootTest : public BootFixture {};

TEST_F(BootTest, FirstBootOnANewDeviceShowsTheLogosAsksSizesThenTheLanguageThenTheMap) {
  LighttpdServer server(served());
  ASSERT_TRUE(server.running()) << server.error();
  serveFrom(server.baseUrl());
  LogCapture log;
  startGame();

  // The logos, timed from the boot scene's first frame.
  ASSERT_TRUE(runUntil([this] { return scene() == "Preparation" && bootScreen(); }));
  // Game time, not real time: a frame is 1/60 s, so the 0.1 s tolerance below is six frames.
  const double bootStart = now();
  // -1 means not seen yet, so each time is taken on the first frame that shows the logo and not
  // overwritten afterwards.
  double presentsAt = -1, titleAt = -1;
  ASSERT_TRUE(runUntil([&] {
    const Logo shown = bootScreen()->shownLogo();
    if (shown == Logo::Presents && presentsAt < 0) presentsAt = now() - bootStart;
    if (shown == Logo::Title && titleAt < 0) titleAt = now() - bootStart;
    return titleAt >= 0;
  }));
  EXPECT_NEAR(presentsAt, 2.0, 0.1) << "the maker's logo shows for 2 s";
  EXPECT_NEAR(titleAt, 6.0, 0.1) << "the presenting line for 4 s more";

  // The size was asked; the loading screen names the download and its total.
  ASSERT_TRUE(runUntil([this] { return bootScreen() && bootScreen()->loadingScreenShown(); }));
  // The expected total is worked out from the served file, so rebuilding the content with another
  // size does not break the test.
  const std::string startBytes = readBytes(served() + "/start_data");
  EXPECT_EQ(boot()->sizeQueries, 1);
  EXPECT_EQ(boot()->loadingMessageKey, "dKey_msgTxt_downloadingStartData");
  EXPECT_EQ(boot()->totalSizeText,
            "of " + CommonMethodsClass::humanReadableSize(std::int64_t(startBytes.size())));
  EXPECT_EQ(bootScreen()->totalSizeTxt->text, boot()->totalSizeText);
  EXPECT_EQ(bootScreen()->loadingScreenMsgTxt->text, "Downloading game data...")
      << "the screen shows the texts file's words, not the scene file's";

  // The language panel comes after the content; the map waits for the choice.
  ASSERT_TRUE(runUntil([this] {
    auto* p = controllers().SelectLanguage_Panel_Controller.get();
    return p && p->isOpen();
  }));
  EXPECT_EQ(controllers().SelectLanguage_Panel_Controller->buttonCount(), 15);
  // The flag is already written while the language panel is open: it records the content, not the
  // player's choice.
  EXPECT_EQ(settings().getString("_startBundles_loaded"), "true");
  // 600 frames are ten seconds of game time, ample for a map that did not wait to show itself.
  runFrames(600);
  EXPECT_EQ(scene(), "Preparation") << "no map before a language is chosen";

  // The player taps "English" (the language panel's third button).
  ASSERT_TRUE(runUntil(
      [this] { return controllers().SelectLanguage_Panel_Controller->_Animations_Controller->isLoaded; }));
  // The point depends on the panel's layout in the 540x960 window; moving or reordering the
  // language buttons means changing it.
  tap({415, 335});
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  ASSERT_NE(World_Map_Controller::Instance(), nullptr) << "the world map came out of the start bundle";
  ASSERT_TRUE(skipIntroFilm()) << "a new device's map opens on the intro film";
  // The map answers the player: its start panel waits for the tap that starts play.
  ASSERT_TRUE(runUntil(
      [this] { return controllers().StartGamePanel && controllers().StartGamePanel->isShowing(); }, 5));
  EXPECT_EQ(settings().getString("_masterLang"), "English");
  EXPECT_FALSE(gm().loadPreparationLogicBlock) << "the language reload skipped the services";
  // The language choice runs the boot scene a second time, so a count of one also shows that the
  // reload did not go through the services.
  EXPECT_EQ(countInfo("game-services sign-in: not available"), 1)
      << "each absent service is named once and skipped";
  server.stop();
  // The HEAD is the size query and the GET is the download: one of each, although the boot scene
  // ran twice.
  EXPECT_EQ(countOf(server.requests(), "HEAD /start_data"), 1);
  EXPECT_EQ(countOf(server.requests(), "GET /start_data HTTP/1.1 200"), 1);
}

TEST_F(BootTest, ALaterBootAsksNoSizesShowsThePlainTextAndDownloadsNothing) {
  languageChosenBefore();
  {
    LighttpdServer server(served());
    ASSERT_TRUE(server.running()) << server.error();
    serveFrom(server.baseUrl());
    startGame();
    // The map must be reached inside this block, so that the start bundle is on the device before
    // the server goes.
    ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  }
  // The server is gone: whatever the second start needs must come from the device.
  serveFrom("http://127.0.0.1:9/");
  LogCapture log;
  startGame();
  ASSERT_TRUE(runUntil([this] { return bootScreen() && bootScreen()->loadingScreenShown(); }));
  // The content was fetched by the first start, so there is no size to ask. The total is then
  // empty and its text object is hidden, not just left blank.
  EXPECT_EQ(boot()->sizeQueries, 0);
  EXPECT_EQ(boot()->loadingMessageKey, "dKey_msgTxt_loading");
  EXPECT_EQ(boot()->totalSizeText, "");
  EXPECT_FALSE(bootScreen()->totalSizeTxt->object().activeSelf());
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  EXPECT_FALSE(log.hasError({"Download Error"}));
  EXPECT_EQ(countInfo("GetFileSize"), 0);
}

TEST_F(BootTest, ABootReloadSkipsTheServicesAndShowsTheLoadingScreenAfterThreeSeconds) {
  languageChosenBefore();
  startGame();
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  // Opened once the map is up, so the counts below concern the reload and not the first start.
  LogCapture log;
  loading()->Activate_ReloadPreparation();
  ASSERT_TRUE(runUntil([this] { return scene() == "Preparation" && bootScreen(); }));
  const double reloadAt = now();
  EXPECT_EQ(bootScreen()->shownLogo(), Logo::Title) << "no maker's logo on a reload";
  ASSERT_TRUE(runUntil([this] { return bootScreen()->loadingScreenShown(); }));
  // A reload begins at the title, skipping the logos that take six seconds on a first start, and
  // gives way to the loading screen after three.
  EXPECT_NEAR(now() - reloadAt, 3.0, 0.1);
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  EXPECT_EQ(countInfo("not available on this platform"), 0) << "no service was started again";
  EXPECT_EQ(countInfo("loading the player record"), 0);
  // The one line that must appear: it shows that the log was being captured, which gives the two
  // zero counts above their meaning.
  EXPECT_EQ(countInfo("reloading: the services and the player record stay"), 1);
}

// Download faults on the way to the map: the error form with retry and exit, and the
// retry fetches the start content once the server answers.
TEST_F(BootTest, DownloadFaultsGiveTheRetryFormAndTheRetrySucceeds) {
  const std::string good = readBytes(served() + "/start_data");
  std::string tampered = good;
  // Flips a single bit, so the size stays right and the content check has to notice.
  tampered[tampered.size() / 2] ^= 0x04;
  CannedResponse stalled;
  stalled.silent = true;
  struct Case {
    const char* what;
    CannedResponse response;
    const char* logged;
  };
  // The first three fail as transfers. The last two arrive complete with status 200 and are
  // refused for their content, hence the different log text; the player gets the same form for all
  // five.
  const Case cases[] = {
      {"404", {404, "Not Found", {}, "no such bundle"}, "Download Error"},
      {"stalled", stalled, "Download Error"},
      {"truncated",
       {200, "OK", {{"Content-Length", std::to_string(good.size())}}, good.substr(0, 200), false},
       "Download Error"},
      {"one byte changed", {200, "OK", {}, tampered}, "start_data version 1 refused"},
      {"a size that does not match", {200, "OK", {}, good + "\n"}, "start_data version 1 refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts with an empty device: a start bundle kept from the case before would leave
    // nothing to download.
    std::filesystem::remove_all(data());
    std::filesystem::create_directories(data());
    // The start content was fetched once before (its sizes are known), then the cache went.
    beforeFirstScene = [](engine::Engine& e) {
      e.settings().setString("_masterLang", "English");
      e.settings().setString("_startBundles_loaded", "true");
    };
    TestHttpServer server(std::chrono::seconds(60));
    server.route("/start_data", c.response);
    serveFrom(server.url("/"));
    LogCapture log;
    // Has to come before the stall limit is set: startGame() first stops the old game, and that
    // resets stallSeconds to 30.
    startGame();
    // Game seconds pass faster than real ones here: only the silent server may look stalled,
    // a slow answer on a busy machine must not.
    Low::stallSeconds = c.response.silent ? 2 : 30;
    ASSERT_TRUE(runUntil([] { return Low::waitingForRetry; }));
    // The download state changes before the panel has finished opening, so the form needs a wait
    // of its own.
    ASSERT_TRUE(runUntil([this] { return messages() && messages()->isLoaded(); }));
    EXPECT_TRUE(messages()->retryBundleDownloadBtn->activeSelf()) << "the download-error form";
    EXPECT_TRUE(messages()->exitGameBtn->activeSelf());
    // Without a cancel button the form cannot be put aside; retry and exit are the ways on.
    EXPECT_FALSE(messages()->cancelBtn->activeSelf());
    EXPECT_NE(messages()->msgTxt->text.find("Download failed"), std::string::npos);
    EXPECT_TRUE(log.hasError({c.logged}));
    EXPECT_FALSE(engine_->scenes().canLoad("World_Map")) << "nothing from the failed bundle";
    runFrames(120);
    EXPECT_EQ(scene(), "Preparation") << "the boot waits for the player";
    EXPECT_NE(settings().getString("_startBundles_loaded"), "") << "the flag stays as it was";

    server.route("/start_data", {200, "OK", {}, good});
    messages()->RetryDownloadCurrentBundle_Action();
    ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
    // The failed request and the retry. A third would mean that the boot had fetched again by
    // itself.
    EXPECT_EQ(countOf(server.requests(), "GET /start_data "), 2);
  }
}

TEST_F(BootTest, AFailedSizeQueryAsksToTryAgainAndTheBootGoesOnAfterTheRetry) {
  languageChosenBefore();
  TestHttpServer server(std::chrono::seconds(60));
  // The size query comes before the download and meets this answer first, so the boot stops before
  // its loading screen.
  server.route("/start_data", {503, "Service Unavailable", {}, ""});
  serveFrom(server.url("/"));
  startGame();
  ASSERT_TRUE(runUntil([this] { return messages() && messages()->isLoaded(); }));
  // Another button than the one for failed downloads, with its own action: this one repeats the
  // size query.
  EXPECT_TRUE(messages()->retryBtn->activeSelf());
  EXPECT_TRUE(messages()->exitGameBtn->activeSelf()) << "not dismissable: retry or exit";
  EXPECT_NE(messages()->msgTxt->text.find("Error code (315)"), std::string::npos);
  EXPECT_FALSE(bootScreen()->loadingScreenShown());

  server.route("/start_data", {200, "OK", {}, readBytes(served() + "/start_data")});
  messages()->Retry_Action();
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  // The boot controller may be gone once the map is up, so the count is read only while it exists.
  // Two is the failed query and its repeat.
  EXPECT_EQ(boot() ? boot()->sizeQueries : 2, 2);
}

// The store's path: a pack that fails leaves the boot waiting on the error form instead
// of recording the start as done and loading a map that is not there.
TEST_F(BootTest, AFailedStartPackKeepsTheBootOnTheErrorFormUntilTheRetryBringsIt) {
  languageChosenBefore();
  // Static and read by the boot, so it is set before startGame(); the fixture's TearDown() puts it
  // back to false.
  Preparation_Controller::assetPackBuild = true;
  LogCapture log;
  startGame();
  auto* store = engine_->world().service<LocalAssetPackService>();
  ASSERT_NE(store, nullptr);
  // startGame() filled in the folders on its own copy of the settings. This object replaces the
  // store's settings as a whole, so it has to name them again.
  AssetDeliverySettings settingsNow;
  settingsNow.packFolder = served();
  settingsNow.expansionFolder = repo() + "/assets/expansion";
  // The store answers the size, then fails the pack itself.
  ASSERT_TRUE(runUntil([this] { return boot() && boot()->sizes.size() == 1; }));
  EXPECT_EQ(boot()->sizes[0], std::int64_t(readBytes(served() + "/start_data").size()));
  // Switched after the size has arrived, so that the failure hits the pack; a failed size query
  // would lead to the other form.
  settingsNow.mode = StandInMode::Fails;
  store->setSettings(settingsNow);
  ASSERT_TRUE(runUntil([this] { return gm().GooglePlayAssetDeliveryMan->runFailed(); }));
  ASSERT_TRUE(runUntil([this] { return messages()->isLoaded(); }));
  EXPECT_TRUE(messages()->retryBundleDownloadBtn->activeSelf());
  EXPECT_NE(messages()->msgTxt->text.find("Download error"), std::string::npos);
  runFrames(120);
  // The flag was not set beforehand here, so an empty value shows that the failed run did not
  // record itself as done.
  EXPECT_EQ(settings().getString("_startBundles_loaded"), "") << "a failed run is not a finished start";
  EXPECT_EQ(scene(), "Preparation");

  // The store must answer again before the retry is pressed, or the retry would fail like the
  // first run.
  settingsNow.mode = StandInMode::Answers;
  store->setSettings(settingsNow);
  messages()->RetryDownloadCurrentBundle_Action();
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  EXPECT_EQ(settings().getString("_startBundles_loaded"), "true");
}

// Each size alone fits in an unsigned 32-bit number, whose limit is 4,294,967,295, but the sum
// does not: 6,000,000,000 would wrap round to 1,705,032,704.
TEST_F(BootTest, TheStartTotalIsSummedIn64Bits) {
  // Two bundles of 3 GB each: 6 GB, past what 32 bits can count.
  EXPECT_EQ(Preparation_Controller::totalSizeLine({3'000'000'000LL, 3'000'000'000LL}),
            "of " + CommonMethodsClass::humanReadableSize(6'000'000'000LL));
  // -1 marks a size that is not known. It is skipped, not added, so it does not take a byte off
  // the total.
  EXPECT_EQ(Preparation_Controller::totalSizeLine({3'000'000'000LL, -1}),
            "of " + CommonMethodsClass::humanReadableSize(3'000'000'000LL))
      << "an unknown size is left out";
}

}  // namespace

namespace {

using namespace zorvik_test;

// Searches depth first, the object itself before its children, and stops at the first match. It
// does not ask whether an object is active, so a match does not prove that the text is on screen.
bool textBelowReads(engine::SceneObject& o, const std::string& part) {
  if (auto* t = o.getComponent<engine::ui::Text>(); t && t->text.find(part) != std::string::npos) return true;
  for (engine::SceneObject* c : o.children())
    if (textBelowReads(*c, part)) return true;
  return false;
}

bool someTextReads(engine::World& world, const std::string& part) {
  for (engine::SceneObject* r : world.roots())
    if (textBelowReads(*r, part)) return true;
  return false;
}

TEST_F(BootTest, TheLoadingPanelLoadsScenesByNameAndRefusesTheOnesThatAreNotThere) {
  languageChosenBefore();
  startGame();
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));

  // Nothing in this test has fetched the content for Level_7, so the panel turns the request down
  // at once and stays closed; the message is given two frames to appear.
  loading()->Activate("Level_7", false);
  EXPECT_FALSE(loading()->isActive());
  runFrames(2);
  EXPECT_TRUE(someTextReads(engine_->world(), "Level_7 is not available yet."));

  engine::SceneObject& button = engine_->world().createObject("MapButton");
  auto& go = button.addComponent<Goto_SceneName>();
  // Go() takes its target from this field, so it is set first.
  go.sceneName = "World_Map";
  go.Go();
  EXPECT_TRUE(loading()->isActive());
  EXPECT_FALSE(gm()._Timer_Manager._isPlayTimerEnabled) << "the play clock stops behind the panel";
  // The wait is on the panel because World_Map is already the active scene: a wait on the scene's
  // name would be over before the load had begun.
  ASSERT_TRUE(runUntil([this] { return !loading()->isActive(); }));
  EXPECT_EQ(scene(), "World_Map");
  EXPECT_TRUE(gm()._Timer_Manager._isPlayTimerEnabled);
}

}  // namespace

namespace {

using namespace zorvik_test;

TEST_F(BootTest, ANewPlayerGoesToTheMapAndALevelReloadsItself) {
  beforeFirstScene = [](engine::Engine& e) {
    e.settings().setString("_masterLang", "English");
    e.settings().setString("_chapterNum_1_loaded", "true");
  };
  startGame();
  ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
  // Makes sure that there is no saved player yet, so the file found further down was made by
  // creating the new user.
  ASSERT_FALSE(gm().StorageManager->IsThereAFileToLoad());
  loading()->Activate_CreateNewUser("World_Map", "Ana");
  ASSERT_TRUE(runUntil([this] { return !loading()->isActive(); }));
  EXPECT_EQ(scene(), "World_Map");
  EXPECT_TRUE(gm().StorageManager->IsThereAFileToLoad());
  // The name is optional; value_or turns a missing one into a failed comparison instead of reading
  // an empty optional.
  EXPECT_EQ(Data_Vault::playerData.playerName.value_or(""), "Ana");
  EXPECT_TRUE(gm().bringupStartupGuideFlag) << "the map opens the start-up guide next";

  loading()->ActivatePlayRequest(1);
  ASSERT_TRUE(runUntil([this] { return scene() == "Level_1" && !loading()->isActive(); }));
  // A reload ends in a scene of the same name, so the id is what tells the new Level_1 from the
  // old one.
  const int sceneId = engine_->scenes().activeScene().id;
  loading()->ReloadCurrentLevel();
  // Read straight after the call, with no frame in between, so the reload has to set it at once.
  EXPECT_TRUE(loading()->dontRequestInterstitialHere) << "a level never gets an interstitial on the way in";
  ASSERT_TRUE(
      runUntil([&] { return engine_->scenes().activeScene().id != sceneId && !loading()->isActive(); }));
  EXPECT_EQ(scene(), "Level_1");
  // The reload mark must be down again when the panel closes, or the next load would still pass
  // for a reload.
  EXPECT_FALSE(loading()->_isReloadingLevel);
}

}  // namespace
