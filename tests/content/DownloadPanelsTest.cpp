// Opening a level whose chapter is not on the device: the question the first time, the
// silent fetch for a chapter opened before, the floating downloader's retry and cancel,
// a tampered chapter; and the expansion-file check in front of everything.
#include <gtest/gtest.h>

#include "bundles/LighttpdServer.h"
#include "content/BootFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "net/TestHttpServer.h"
#include "platform/assetdelivery/LocalExpansionFileService.h"
#include "zorvik/content/ConfirmBundlesDownload_Controller.h"
#include "zorvik/content/floatingDownloader_Panel_Controller.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/ui/UI_standAlonePanel_Controller.h"

namespace {

using namespace zorvik_test;
using Low = AssetBundleManager_Low_APIs;

// Counts matching lines, not occurrences: a line holding the text twice adds one. The match is a
// plain substring, so callers put a space after a path to keep out longer names that begin the
// same way.
int countOf(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

class DownloadPanelsTest : public BootFixture {
 protected:
  // A returning player on the world map, with the chapter flag as given.
  void onTheMap(bool chapterOpenedBefore) {
    // Has to be set before startGame(), which the settings must precede. The flag is captured by
    // value because the lambda is kept after this call returns. Without the flag the key is left
    // untouched, not written as "false".
    beforeFirstScene = [chapterOpenedBefore](engine::Engine& e) {
      e.settings().setString("_masterLang", "English");
      if (chapterOpenedBefore) e.settings().setString("_chapterNum_1_loaded", "true");
    };
    startGame();
    ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
    // The film is skipped only when there is no save. A second call in the same test, after a user
    // was saved below, can therefore take the shorter way.
    if (!gm().StorageManager->IsThereAFileToLoad()) {
      ASSERT_TRUE(skipIntroFilm());
    }
    gm().StorageManager->SaveData_NewUser("Tester");
    runFrames(2);
    // The player taps Start on the map's start panel; play begins once it has faded.
    ASSERT_TRUE(runUntil(
        [this] { return controllers().StartGamePanel && controllers().StartGamePanel->isShowing(); }));
    // The button is pressed through its component, without a pointer position, so the path must
    // match the scene's object names exactly.
    engine::SceneObject* start = engine_->world().findByPath("Map_Canvas/StartGamePanel/Content/startBtn");
    ASSERT_NE(start, nullptr);
    start->getComponent<engine::ui::Button>()->press();
    ASSERT_TRUE(runUntil([this] { return !controllers().StartGamePanel->isShowing(); }));
    ASSERT_TRUE(gm()._gameStarted);
  }
  ConfirmBundlesDownload_Controller* confirm() { return controllers().ConfirmBundlesDownloadPanel.get(); }
  floatingDownloader_Panel_Controller* floating() { return controllers().floatingDownloaderPanel.get(); }
  // Polled every frame, also before the panel or its button controller exists, so each pointer is
  // tested before it is used.
  bool retryShown() {
    auto* f = floating();
    return f && f->retryDownloadButton_uiController && f->retryDownloadButton_uiController->isLoaded();
  }
};

TEST_F(DownloadPanelsTest, ALevelOfANeverFetchedChapterAsksFirstThenOpensTheLevel) {
  LighttpdServer server(served());
  ASSERT_TRUE(server.running()) << server.error();
  serveFrom(server.baseUrl());
  onTheMap(false);
  // Precondition: if the level could already load, the question below would have no reason to
  // appear.
  ASSERT_FALSE(engine_->scenes().canLoad("Level_1"));
  loading()->ActivatePlayRequest(1);
  ASSERT_TRUE(runUntil([this] { return confirm()->_Animations_Controller->isLoaded; }));
  // The expected size is taken from the served file, so the test holds when the content is rebuilt
  // with another length.
  const auto chapterBytes = std::int64_t(readBytes(served() + "/chapter_1").size());
  const std::string question = confirm()->msgTxt->text;
  EXPECT_NE(question.find("\"1\""), std::string::npos) << question;
  EXPECT_NE(question.find(CommonMethodsClass::humanReadableSize(chapterBytes)), std::string::npos)
      << question;
  EXPECT_EQ(confirm()->titles, std::vector<std::string>{"Downloading Chapter 1 " +
                                                        CommonMethodsClass::humanReadableSize(chapterBytes)});
  // Leaves a download that started without consent 120 frames to show itself.
  runFrames(120);
  EXPECT_FALSE(Low::_isDownloadRunning) << "nothing is fetched before the player says yes";

  confirm()->Yes_Action();
  ASSERT_TRUE(runUntil([this] { return scene() == "Level_1"; }));
  EXPECT_EQ(settings().getString("_chapterNum_1_loaded"), "true");
  // The requests are counted after the stop, when no new one can arrive. The GET pattern includes
  // the status, so only a full 200 answer counts.
  server.stop();
  EXPECT_EQ(countOf(server.requests(), "HEAD /chapter_1"), 1);
  EXPECT_EQ(countOf(server.requests(), "GET /chapter_1 HTTP/1.1 200"), 1);
}

TEST_F(DownloadPanelsTest, AChapterOpenedBeforeDownloadsSilentlyAndOpensTheLevel) {
  LighttpdServer server(served());
  ASSERT_TRUE(server.running()) << server.error();
  serveFrom(server.baseUrl());
  onTheMap(true);
  loading()->ActivatePlayRequest(1);
  // Remembers whether the panel was open in any polled frame, since one that opened and closed
  // again would be missed by a single check at the end. It is updated before the scene is tested,
  // so the last frame counts too.
  bool asked = false;
  ASSERT_TRUE(runUntil([&] {
    asked = asked || confirm()->isOpen();
    return scene() == "Level_1";
  }));
  EXPECT_FALSE(asked) << "no question for a chapter opened before";
  server.stop();
  EXPECT_EQ(countOf(server.requests(), "HEAD /chapter_1"), 0) << "its size comes from the catalogue";
}

TEST_F(DownloadPanelsTest, TheFloatingDownloaderRetriesAFailedChapterOrCancelsIt) {
  TestHttpServer server(std::chrono::seconds(60));
  // The start bundle is served properly so that only the chapter fails. Routes can be replaced
  // while the game runs, which the retry below depends on.
  server.route("/start_data", {200, "OK", {}, readBytes(served() + "/start_data")});
  server.route("/chapter_1", {404, "Not Found", {}, ""});
  serveFrom(server.url("/"));
  LogCapture log;
  onTheMap(true);

  loading()->ActivatePlayRequest(1);
  // Waits for the button and for the panel's own waiting flag, so the retry is not pressed before
  // the panel is ready to take it.
  ASSERT_TRUE(runUntil([this] { return retryShown() && floating()->waitForRetryBtnPress; }));
  EXPECT_TRUE(floating()->isOpen());
  EXPECT_TRUE(floating()->errorTxt->object().activeSelf());
  EXPECT_FALSE(floating()->titleTxt->object().activeSelf());
  EXPECT_TRUE(gm().ActiveDialogsList.empty()) << "the floating panel blocks nothing";
  // The good answer must be in place before the retry, or the second request would fail like the
  // first. The two GETs counted below are the failed one and this one.
  server.route("/chapter_1", {200, "OK", {}, readBytes(served() + "/chapter_1")});
  floating()->RetryDownloadCurrentBundle();
  ASSERT_TRUE(runUntil([this] { return scene() == "Level_1"; }));
  EXPECT_EQ(countOf(server.requests(), "GET /chapter_1 "), 2);

  // Again from a new start, and this time the player cancels.
  std::filesystem::remove_all(data() + "/bundles");
  // With the cache folder removed, the chapter has to be fetched again and meets the 404; a cached
  // copy would open the level and never offer a retry.
  server.route("/chapter_1", {404, "Not Found", {}, ""});
  onTheMap(true);
  // Taken after the restart, so only requests caused by the play request are compared: with 2 so
  // far, exactly 3 are expected after the cancel.
  const int before = countOf(server.requests(), "GET /chapter_1 ");
  loading()->ActivatePlayRequest(1);
  ASSERT_TRUE(runUntil([this] { return retryShown(); }));
  floating()->cancelDownload();
  ASSERT_TRUE(runUntil([this] { return !Low::_isDownloadRunning && !floating()->isOpen(); }));
  // Keeps running after the cancel so that a late retry or scene change would still be caught.
  runFrames(300);
  EXPECT_EQ(scene(), "World_Map");
  EXPECT_FALSE(Low::waitingForRetry);
  EXPECT_EQ(countOf(server.requests(), "GET /chapter_1 "), before + 1) << "a cancel starts nothing new";
}

TEST_F(DownloadPanelsTest, ATamperedChapterIsRefusedWithAClearLogLineAndNothingFromItLoads) {
  std::string bytes = readBytes(served() + "/chapter_1");
  // Flips one bit and keeps the length, so the size still agrees with the catalogue and only the
  // digest can reveal the change. The catalogue is deliberately not updated to the new bytes.
  bytes[bytes.size() / 2] ^= 0x04;
  writeBytes(served() + "/chapter_1", bytes);
  LighttpdServer server(served());
  ASSERT_TRUE(server.running()) << server.error();
  serveFrom(server.baseUrl());
  LogCapture log;
  onTheMap(true);
  loading()->ActivatePlayRequest(1);
  ASSERT_TRUE(runUntil([this] { return retryShown(); }));
  // All the parts must occur in the same error line, so the refusal names both the bundle and the
  // failed check.
  EXPECT_TRUE(log.hasError({"chapter_1 version 1 refused", "SHA-256"}));
  EXPECT_FALSE(engine_->scenes().canLoad("Level_1"));
  EXPECT_EQ(scene(), "World_Map");
  floating()->cancelDownload();
}

TEST_F(DownloadPanelsTest, AnUnknownSizeKeepsEveryBundleItsTitle) {
  // The catalogue does not record the chapter's size and the chapter was opened before,
  // so nothing is asked: the size is left out, the title is not.
  editCatalogue = [](nlohmann::json& c) { c["otherAssets"][0]["size"] = "-1"; };
  // A file address serves the folder without any server; only the lists and the opened level
  // matter here.
  serveFrom(engine::web_address::fromFilePath(served() + "/"));
  onTheMap(true);
  // Runs the list building by itself, so the lists can be read before a play request starts a
  // download.
  engine::RoutineHandle lists = confirm()->startRoutine(confirm()->PrepareDownloadBundlesList(1));
  ASSERT_TRUE(runUntil([&] { return lists.done(); }));
  EXPECT_EQ(confirm()->fileNames, std::vector<std::string>{"chapter_1"});
  EXPECT_EQ(confirm()->titles, std::vector<std::string>{"Downloading Chapter 1"});
  EXPECT_EQ(confirm()->versions.size(), 1u);
  EXPECT_EQ(confirm()->downloadUrls.size(), 1u);
  // The other lists hold one entry each while this one is empty, so sizes cannot be indexed in
  // step with them.
  EXPECT_TRUE(confirm()->sizes.empty());
  loading()->ActivatePlayRequest(1);
  ASSERT_TRUE(runUntil([this] { return scene() == "Level_1"; })) << "the bundle is still fetched";
}

// The expansion-file check: present, fetched on request, and the two ways a fetch can go
// wrong, which end in the error with retry and quit instead of "initializing" for ever.
TEST_F(DownloadPanelsTest, TheExpansionFileCheckLetsTheGameOnOnlyWithTheFile) {
  struct Case {
    const char* what;
    bool present;
    StandInMode mode;
    bool reachesBoot;
  };
  const Case cases[] = {{"present", true, StandInMode::Answers, true},
                        {"fetched", false, StandInMode::Answers, true},
                        {"fetch fails", false, StandInMode::Fails, false},
                        {"fetch never ends", false, StandInMode::Silent, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for every row, so the file fetched by the second row cannot help the two failing
    // ones.
    const std::string folder = data() + "/obb";
    std::filesystem::remove_all(folder);
    AssetDeliverySettings delivery;
    delivery.mode = c.mode;
    delivery.expansionFolder = c.present ? repo() + "/assets/expansion" : folder;
    delivery.expansionSource = repo() + "/assets/expansion/main.1.zorvik.obb";
    // Bounds the row whose fetch never ends; it is set before the game starts.
    OBBChecker_PanelController::fetchTimeLimitSeconds = 30;
    LogCapture log;
    startGame(delivery);
    OBBChecker_PanelController* check = nullptr;
    runFrames(2);
    for (engine::SceneObject* r : engine_->world().roots())
      if ((check = r->getComponentInChildren<OBBChecker_PanelController>(true))) break;
    // The panel may be missing when the file is present. That row leaves through the continue
    // below, so every later use of the pointer has passed this null check.
    if (!c.present) {
      ASSERT_NE(check, nullptr);
      ASSERT_TRUE(runUntil([check] { return check->_Animations_Controller->isLoaded; }));
      EXPECT_EQ(check->message(), "Some data is missing. Download now !");
      EXPECT_TRUE(check->Yes_Button->activeSelf());
      EXPECT_TRUE(check->No_Button->activeSelf());
      check->Yes_Action();
    }
    if (c.reachesBoot) {
      ASSERT_TRUE(runUntil([this] { return scene() == "Preparation"; }));
      continue;
    }
    // The larger budget outlasts the time limit: at 60 frames a second, 3600 frames are 60 seconds
    // against a limit of 30, while 1500 frames would end after 25.
    ASSERT_TRUE(runUntil([check] { return check->message().find("Error!") != std::string::npos; }, 60 * 60));
    // The error text can appear before the panel has finished loading, so the buttons are checked
    // only after this second wait.
    ASSERT_TRUE(runUntil([check] { return check->_Animations_Controller->isLoaded; }));
    EXPECT_NE(check->message().find("Error!"), std::string::npos) << check->message();
    EXPECT_TRUE(check->Yes_Button->activeSelf()) << "retry";
    EXPECT_TRUE(check->Quite_Button->activeSelf());
    EXPECT_FALSE(check->initializingMessage->activeSelf());
    EXPECT_TRUE(log.hasError({"FetchOBB error"}));
    EXPECT_EQ(scene(), "OBB_Downloader");
  }
}

}  // namespace
