#pragma once
// The game started as a player starts it, headless on the virtual clock: the shipped
// scenes and data files (expansion-file check, boot scene, interface scene), the world
// map and the levels only through the built content bundles, served by whatever server
// the test starts, and a data folder that outlives an engine, so a test can start the
// game again on the same device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bundles/BundleTestSupport.h"
#include "content/ContentFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "platform/assetdelivery/LocalAssetPackService.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/camera/EscapeCinema_Panel_Controller.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/OBBChecker_PanelController.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/core/PreparationCanvas_Controller.h"
#include "zorvik/core/Preparation_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/services/ServerMessages_Panel_Controller.h"
#include "zorvik/ui/SelectLanguage_Panel_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

namespace zorvik_test {

inline void resetDownloadState() {
  using Low = AssetBundleManager_Low_APIs;
  Low::_isDownloadRunning = false;
  Low::isDownloadDone = false;
  Low::downloadProgress = 0;
  Low::downloadtitle.clear();
  Low::tempTotalProgress_float = 0;
  Low::tempTotalProgress_percentage = 0;
  Low::waitingForRetry = false;
  Low::responseMessage.clear();
  Low::downloadCanceled = false;
  Low::stallSeconds = 30;
}

class BootFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      ::unsetenv(v);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        std::filesystem::temp_directory_path() / ("zorvik-boot-" + std::to_string(::getpid()) + "-" +
                                                  std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(std::filesystem::exists(builtContentDir() + "/assetBundles.json"))
        << "no built content in " << builtContentDir() << ": run scripts/build-content <build-dir>";
    copyFiles(builtContentDir(), served());
    std::filesystem::create_directories(data());
    serveFrom(engine::web_address::fromFilePath(served() + "/"));
  }

  void TearDown() override {
    stopGame();
    Data_Vault::assetBundles = {};
    Data_Vault::playerData = {};
    Preparation_Controller::assetPackBuild = false;
    OBBChecker_PanelController::fetchTimeLimitSeconds = 120;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string served() const { return (root_ / "served").string(); }
  std::string data() const { return (root_ / "data").string(); }
  static std::string repo() { return ZORVIK_REPO_DIR; }

  // Points the served catalogue (the one the game reads) at `baseUrl`.
  void serveFrom(const std::string& baseUrl) {
    auto catalogue = nlohmann::json::parse(readBytes(builtContentDir() + "/assetBundles.json"));
    catalogue["releaseUrl"] = baseUrl;
    catalogue["developmentUrl"] = baseUrl;
    if (editCatalogue) editCatalogue(catalogue);
    writeBytes(served() + "/assetBundles.json", catalogue.dump(2));
  }
  std::function<void(nlohmann::json&)> editCatalogue;

  // The game starting on this device: the first scene is the expansion-file check.
  void startGame(AssetDeliverySettings delivery = {}) {
    stopGame();
    engine::Engine::Options options;
    options.headless = true;
    options.paths.persistentDataPath = data();
    options.paths.streamingAssetsPath = repo() + "/assets";
    engine_ = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    ModuleOptions modules;
    modules.renderer.mode = engine::Renderer::Mode::None;
    if (delivery.packFolder.empty()) delivery.packFolder = served();
    if (delivery.expansionFolder.empty()) delivery.expansionFolder = repo() + "/assets/expansion";
    delivery.delaySeconds = 0.5;
    modules.assetDelivery = delivery;
    if (editModules) editModules(modules);
    const InstalledModules installed = installModules(*engine_, modules);
    net_ = installed.webRequests;
    engine_->scenes().setBuildList({"OBB_Downloader", "Preparation", "GameCanvas"});
    engine_->scenes().addFolder(repo() + "/assets/scenes");
    engine_->templates().addFolder(repo() + "/assets/templates");
    Game_Manager* manager = Game_Manager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->StorageManager->setCatalogueFolder(served());
    if (beforeFirstScene) beforeFirstScene(*engine_);
    ASSERT_TRUE(engine_->scenes().loadScene("OBB_Downloader"));
  }
  std::function<void(engine::Engine&)> beforeFirstScene;
  // Changes the systems the game starts with (the phone services' stand-ins, for one).
  std::function<void(ModuleOptions&)> editModules;

  void stopGame() {
    engine_.reset();
    resetDownloadState();
  }

  // Runs frames until `done` holds (false when the budget ran out); between frames it
  // waits briefly on the transfers, as a headless loop with nothing else to do.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_->runFrame();
      if (net_) net_->waitForActivity(0.002);
    }
    return done();
  }
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->runFrame();
  }

  std::string scene() const { return engine_->scenes().activeSceneName(); }
  double now() const { return engine_->time().time(); }
  engine::SettingsStore& settings() { return engine_->settings(); }
  Game_Manager& gm() { return *Game_Manager::Instance(); }
  ControllersClass& controllers() { return gm().Controllers; }
  Preparation_Controller* boot() { return controllers().PreparationController.get(); }
  PreparationCanvas_Controller* bootScreen() { return controllers().PreparationCanvas.get(); }
  ServerMessages_Panel_Controller* messages() { return controllers()._ServerMessages_Panel_Controller.get(); }
  Loading_Panel_Controller* loading() { return controllers().LoadingPanel.get(); }

  bool onWorldMap() const { return engine_ && scene() == "World_Map"; }
  // A new device's map opens on the intro film: skip it the player's way, Back and then Yes.
  bool skipIntroFilm() {
    Cinema_Manager* film = Cinema_Manager::find(engine_->world());
    if (!film || !runUntil([film] { return film->_isCinemaActive; }, 120)) return false;
    engine_->world().service<engine::Input>()->injectKeyPress(engine::Key::Escape);
    std::function<bool()> asked = [this] {
      EscapeCinema_Panel_Controller* p = controllers()._EscapeCinema_Panel_Controller.get();
      return p && p->_Animations_Controller && p->_Animations_Controller->isLoaded;
    };
    if (!runUntil(asked, 120)) return false;
    controllers()._EscapeCinema_Panel_Controller->Yes_Action();
    return runUntil([film] { return !film->_isCinemaActive; }, 10);
  }
  // Chooses a language on the language panel once it is fully open, as a player's tap would.
  bool chooseLanguage(const std::string& language) {
    std::function<bool()> open = [this] {
      SelectLanguage_Panel_Controller* p = controllers().SelectLanguage_Panel_Controller.get();
      return p && p->_Animations_Controller && p->_Animations_Controller->isLoaded;
    };
    if (!runUntil(open)) return false;
    controllers().SelectLanguage_Panel_Controller->SetLanguage(language);
    return true;
  }
  // Taps the screen at a point of the 540x960 window (y downwards), as a player's finger.
  void tap(engine::Vec2 at) {
    auto* input = engine_->world().service<engine::Input>();
    ASSERT_NE(input, nullptr);
    input->injectPointerDown(at);
    engine_->runFrame();
    input->injectPointerUp(at);
    runFrames(2);
  }
  // A device that chose its language before (no language panel on the way).
  void languageChosenBefore() {
    beforeFirstScene = [](engine::Engine& e) { e.settings().setString("_masterLang", "English"); };
  }
  // Presses a server-message button once the panel is fully open.
  bool press(const std::function<void(ServerMessages_Panel_Controller&)>& action) {
    if (!runUntil([this] { return messages() && messages()->isLoaded(); })) return false;
    action(*messages());
    return true;
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  engine::WebRequests* net_ = nullptr;
};

}  // namespace zorvik_test
