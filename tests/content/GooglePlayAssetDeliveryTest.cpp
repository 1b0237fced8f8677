// The asset-pack path on the local stand-in of the store's service: packs load from the
// service's folder after checking; a failed pack ends the run in the failed state the
// callers check, and the retry asks for that pack again; sizes and their error codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/ContentFixture.h"
#include "platform/assetdelivery/LocalAssetPackService.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/core/CoroutineWithDataClass.h"

namespace {

using namespace zorvik_test;
using Manager = GooglePlayAssetDeliveryManagerClass;

// Runs the asset-pack manager against a local service whose store is a plain folder, so a test
// decides what the store holds by editing files there. addSystems hands the service to the engine,
// and SetUp then builds the manager on the fixture's host. startRun starts a level's download as a
// routine, which needs frames to advance; tests therefore wait with runUntil until the running
// flag drops, then read the run state, the loaded content and the service's request count. setMode
// changes how the service answers later requests.
class GooglePlayAssetDeliveryTest : public ContentFixture {
 protected:
  void addSystems() override {
    AssetDeliverySettings settings;
    settings.packFolder = packs();
    settings.delaySeconds = 0.5;
    // The engine owns the service; service_ only borrows it and is valid while the engine lives.
    service_ = &engine_->addSystem(std::make_unique<LocalAssetPackService>(*engine_, settings));
  }
  void SetUp() override {
    ContentFixture::SetUp();
    useCatalogue("");
    manager_ = std::make_unique<Manager>(*host_);
  }
  void TearDown() override {
    ContentFixture::TearDown();  // the engine, and the runs it carries, go first
    manager_.reset();
  }
  std::string packs() const { return served(); }
  void setMode(StandInMode mode, AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NetworkError) {
    AssetDeliverySettings s = service_->settings();
    s.mode = mode;
    s.failError = error;
    service_->setSettings(s);
  }
  void startRun(int level) {
    const BundleLists l = listsFor(level);
    host_->startRoutine(manager_->downloadAssetBundles(l.fileNames, l.titles, l.versions));
  }
  bool runOver() const { return !manager_->_isDownloadRunning; }

  LocalAssetPackService* service_ = nullptr;
  std::unique_ptr<Manager> manager_;
};

TEST_F(GooglePlayAssetDeliveryTest, PacksLoadFromTheStoreAfterTheirChecks) {
  startRun(1);
  // Three frames start the first pack but fall short of the service's 0.5 s delay, so the run is
  // seen midway.
  engine_->runFrames(3);
  EXPECT_TRUE(manager_->_isDownloadRunning);
  EXPECT_EQ(manager_->currentBundle_title, "Start Data");
  ASSERT_TRUE(runUntil([&] { return runOver(); }));
  EXPECT_EQ(manager_->runState(), Manager::RunState::Finished);
  // The total counts packs, two for level 1, and the percentage is a fraction: 2 / 2 gives 1, not
  // 100.
  EXPECT_FLOAT_EQ(manager_->tempTotalProgress_float, 2);
  EXPECT_FLOAT_EQ(manager_->tempTotalProgress_percentage, 1);
  EXPECT_TRUE(canLoad("Level_1"));
  EXPECT_TRUE(engine_->templates().has("Bowl"));
  EXPECT_EQ(service_->requestCount(), 2);
}

TEST_F(GooglePlayAssetDeliveryTest, AFailedPackEndsTheRunFailedAndTheRetryAsksForItAgain) {
  const std::string chapter = readBytes(packs() + "/chapter_1");
  std::filesystem::remove(packs() + "/chapter_1");  // the store does not have it for now
  LogCapture log;
  startRun(1);
  ASSERT_TRUE(runUntil([&] { return runOver(); }));
  EXPECT_TRUE(manager_->runFailed()) << "a missing pack is never a finished run";
  EXPECT_TRUE(manager_->waitingForRetry);
  EXPECT_EQ(manager_->failedPackName(), "chapter_1");
  EXPECT_EQ(manager_->failedError(), AssetDeliveryErrorCode::BundleUnavailable);
  EXPECT_TRUE(log.hasError({"Download status: (Failed), error: (BundleUnavailable)"}));
  EXPECT_TRUE(bundles_->contains("start_data", 1));
  EXPECT_FALSE(canLoad("Level_1"));
  EXPECT_EQ(service_->requestCount(), 2);

  writeBytes(packs() + "/chapter_1", chapter);
  manager_->RetryDownloadCurrentBundle();
  EXPECT_FALSE(manager_->waitingForRetry);
  // The retry marks the run as running before another frame passes; otherwise the wait below would
  // see an ended run and return at once.
  EXPECT_TRUE(manager_->_isDownloadRunning);
  ASSERT_TRUE(runUntil([&] { return runOver(); }));
  EXPECT_EQ(manager_->runState(), Manager::RunState::Finished);
  // Two requests from the first run plus one for chapter_1 make 3; starting over with start_data
  // would make 4.
  EXPECT_EQ(service_->requestCount(), 3) << "only the failed pack is asked for again";
  EXPECT_FLOAT_EQ(manager_->tempTotalProgress_float, 2);
  EXPECT_TRUE(canLoad("Level_1"));
}

TEST_F(GooglePlayAssetDeliveryTest, ATamperedPackIsRefusedAndASilentStoreNeverEndsTheRun) {
  std::string bytes = readBytes(packs() + "/start_data");
  // Flipping one bit in the middle leaves the size unchanged, so only a check of the content can
  // notice it.
  bytes[bytes.size() / 2] ^= 0x10;
  writeBytes(packs() + "/start_data", bytes);
  {
    LogCapture log;
    startRun(0);
    ASSERT_TRUE(runUntil([&] { return runOver(); }));
    EXPECT_TRUE(manager_->runFailed());
    EXPECT_EQ(manager_->failedError(), AssetDeliveryErrorCode::AssetBundleLoadingError);
    EXPECT_TRUE(log.hasError({"pack start_data_1 refused", "SHA-256"}));
    EXPECT_FALSE(engine_->templates().has("Bowl"));
  }
  setMode(StandInMode::Silent);
  copyFiles(builtContentDir(), packs());
  manager_->RetryDownloadCurrentBundle();
  // Twenty seconds is forty times the service's delay, so an answer that was merely late would
  // have come by now.
  engine_->runGameSeconds(20);
  EXPECT_TRUE(manager_->_isDownloadRunning);
  EXPECT_EQ(manager_->runState(), Manager::RunState::Running);
  EXPECT_FALSE(bundles_->contains("start_data", 1));
}

TEST_F(GooglePlayAssetDeliveryTest, DownloadSizesAndTheirErrorCodes) {
  // Runs the size routine to its end and copies the number out before cd goes. A result of another
  // type gives 1, which matches none of the negative error codes.
  const auto sizeOf = [&](const std::string& pack) {
    CoroutineWithDataClass cd(*host_, manager_->GetDownloadSize(pack));
    EXPECT_TRUE(runUntil([&] { return cd.done(); }, 200));
    const auto* size = cd.resultAs<std::int64_t>();
    return size ? *size : 1;
  };
  EXPECT_EQ(sizeOf("chapter_1"),
            static_cast<std::int64_t>(std::filesystem::file_size(packs() + "/chapter_1")));
  LogCapture log;
  EXPECT_EQ(sizeOf("chapter_9"), -5);
  EXPECT_TRUE(log.hasError(
      {"GetDownloadSize: cant get download size of asset: (chapter_9), error: (BundleUnavailable)"}));
  using E = AssetDeliveryErrorCode;
  struct Case {
    E error;
    std::int64_t code;
    const char* name;
  };
  // AppNotOwned shares -2 with AccessDenied, so its code reads back under that name;
  // DownloadNotFound falls to -1, "unknown". The pack itself is present, so each code comes from
  // the mode.
  for (const Case& c :
       {Case{E::AccessDenied, -2, "AccessDenied"}, Case{E::AppNotOwned, -2, "AccessDenied"},
        Case{E::NetworkError, -9, "NetworkError"}, Case{E::PlayStoreNotFound, -11, "PlayStoreNotFound"},
        Case{E::DownloadNotFound, -1, "unknown"}}) {
    setMode(StandInMode::Fails, c.error);
    EXPECT_EQ(sizeOf("chapter_1"), c.code) << c.name;
    EXPECT_EQ(Manager::sizeCodeName(c.code), c.name);
  }
  EXPECT_EQ(Manager::downloadErrorMessage("NetworkError"), "Download error\n\nNetworkError\n\nTry Again ?");
}

}  // namespace
