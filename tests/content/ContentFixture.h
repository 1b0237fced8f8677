#pragma once
// A headless engine with the game, web requests and bundles on the virtual clock, a copy
// of the built content folder to serve (tests change it freely), the built catalogue
// pointed at whichever server the test starts, and a data folder that outlives an
// engine, so a test can start the game a second time on the same device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bundles/BundleTestSupport.h"
#include "engine/bundles/BundleSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/object/World.h"
#include "engine/time/Clock.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/BundleSelection.h"
#include "zorvik/core/GameSetup.h"
#include "zorvik/data/DataFileReader.h"
#include "zorvik/data/Data_Vault.h"

namespace zorvik_test {

// Carries the runs, as the manager object does in the game.
class RoutineHost : public engine::Component {
  ZK_COMPONENT(RoutineHost)
};

struct BundleLists {
  std::vector<std::string> fileNames;
  std::vector<std::string> titles;
  std::vector<int> versions;
  std::vector<std::string> urls;
};

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      ::unsetenv(v);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        std::filesystem::temp_directory_path() / ("zorvik-content-" + std::to_string(::getpid()) + "-" +
                                                  std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(std::filesystem::exists(builtContentDir() + "/assetBundles.json"))
        << "no built content in " << builtContentDir() << ": run scripts/build-content <build-dir>";
    copyFiles(builtContentDir(), served());
    std::filesystem::create_directories(data());
    AssetBundleManager_Low_APIs::stallSeconds = 30;
    startEngine();
  }

  void TearDown() override {
    stopEngine();
    Data_Vault::assetBundles = {};
    AssetBundleManager_Low_APIs::stallSeconds = 30;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // The game starting on this device.
  virtual void startEngine() {
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    options.paths.persistentDataPath = data();
    engine_ = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    net_ = &engine_->addSystem(std::make_unique<engine::WebRequests>(*engine_));
    bundles_ = &engine_->addSystem(std::make_unique<engine::BundleSystem>(*engine_, data() + "/bundles"));
    addSystems();
    installGame(*engine_);
    host_ = &engine_->world().createObject("Game_Manager").addComponent<RoutineHost>();
    engine_->runFrame();
  }
  virtual void addSystems() {}
  void stopEngine() { engine_.reset(); }

  std::string served() const { return (root_ / "served").string(); }
  std::string data() const { return (root_ / "data").string(); }

  // The served folder's catalogue, with both base addresses at `baseUrl`.
  void useCatalogue(const std::string& baseUrl) {
    std::string reason;
    auto catalogue = DataFileReader::parseAssetBundles(readBytes(served() + "/assetBundles.json"), reason);
    ASSERT_TRUE(catalogue) << reason;
    catalogue->releaseUrl = baseUrl;
    catalogue->developmentUrl = baseUrl;
    Data_Vault::assetBundles = *catalogue;
  }
  // Records the served file's size and digest in the catalogue, as a rebuild would.
  void recatalogue(const std::string& fileName) {
    const std::string bytes = readBytes(served() + "/" + fileName);
    for (auto* list : {&Data_Vault::assetBundles.startAssets, &Data_Vault::assetBundles.otherAssets})
      for (auto& b : *list)
        if (b.fileName == fileName) {
          b.size = std::to_string(bytes.size());
          b.sha256 = expectationOf(fileName, bytes).sha256;
        }
  }

  // The start content and the bundles of `level`, in that order, as the callers build them.
  BundleLists listsFor(int level, bool withStart = true) const {
    const assetBundlesClass& c = Data_Vault::assetBundles;
    std::vector<assetBundleClass> entries;
    if (withStart) entries = BundleSelection::startContent(c, {});
    if (level > 0)
      for (auto& b : BundleSelection::forLevel(c, level, {})) entries.push_back(b);
    BundleLists lists;
    for (const auto& b : entries) {
      lists.fileNames.push_back(b.fileName);
      lists.titles.push_back(b.title);
      lists.versions.push_back(*BundleSelection::parseVersion(b.version));
      lists.urls.push_back(BundleSelection::bundleUrl(c, b.fileName, false));
    }
    return lists;
  }
  engine::RoutineHandle startRun(const BundleLists& l) {
    return host_->startRoutine(
        AssetBundleManager_Low_APIs::downloadAssetBundle(l.fileNames, l.titles, l.versions, l.urls));
  }

  // Runs frames until `done` holds (false when the budget ran out); between frames it
  // waits briefly on the transfers, as a headless loop with nothing else to do.
  template <class Pred>
  bool runUntil(Pred done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_->runFrame();
      net_->waitForActivity(0.01);
    }
    return done();
  }
  static bool runEnded() { return !AssetBundleManager_Low_APIs::_isDownloadRunning; }
  static bool waitingForRetry() { return AssetBundleManager_Low_APIs::waitingForRetry; }

  bool canLoad(const std::string& scene) const { return engine_->scenes().canLoad(scene); }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  engine::WebRequests* net_ = nullptr;
  engine::BundleSystem* bundles_ = nullptr;
  RoutineHost* host_ = nullptr;
};

// Collects the log while alive, with stderr quiet (for failures provoked on purpose).
struct LogCapture {
  LogCapture() {
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
  }
  ~LogCapture() {
    engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
  }
  bool hasError(std::initializer_list<std::string> parts) const {
    for (const auto& e : engine::log::captured()) {
      if (e.level != engine::log::Level::Error) continue;
      bool all = true;
      for (const auto& p : parts) all = all && e.message.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
};

}  // namespace zorvik_test
