#pragma once
// The shipped world map and interface scenes, headless on the virtual clock, with physics
// (taps on the 3D buttons), the interface and the render services (nothing drawn), for a
// player record made to a given progress. Pointer input is injected in window pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/camera/EscapeCinema_Panel_Controller.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/map/Mouse_Controller_Moving_Cam.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

namespace zorvik_test {

class WorldMapFixture : public ::testing::Test {
 protected:
  static std::string sourceDir() {
    const char* dir = std::getenv("ZORVIK_SOURCE_DIR");
    return dir ? dir : ".";
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("zorvik-map-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "data");
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    options.paths.persistentDataPath = (root_ / "data").string();
    options.paths.streamingAssetsPath = sourceDir() + "/assets";
    auto clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(options, std::move(clock));
    ModuleOptions modules;
    modules.webRequests = false;
    modules.animations = false;
    modules.audio = false;
    modules.text = false;
    const InstalledModules installed = installModules(*engine_, modules);
    input_ = installed.input;
    engine_->templates().addFolder(sourceDir() + "/assets/templates");
    engine_->scenes().addFolder(sourceDir() + "/assets/scenes");
    engine_->scenes().addFolder(sourceDir() + "/levels/start");
    engine_->scenes().addFolder((root_ / "scenes").string());
    // The level scenes the map hands over to: empty stand-ins written here.
    std::vector<std::string> list{"GameCanvas", "World_Map"};
    for (int n = 1; n <= 50; ++n) {
      const std::string name = "Level_" + std::to_string(n);
      std::ofstream(root_ / "scenes" / (name + ".json")) << R"({"objects":[]})";
      list.push_back(name);
    }
    engine_->scenes().setBuildList(list);
    Data_Vault::playerData = {};
    Data_Vault::tempLevel = {};
  }

  void TearDown() override {
    engine_.reset();
    Data_Vault::playerData = {};
    Data_Vault::tempLevel = {};
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  Game_Manager& manager() { return *Game_Manager::Instance(); }
  engine::World& world() { return engine_->world(); }
  std::chrono::sys_seconds utcNow() const {
    return std::chrono::sys_seconds(std::chrono::seconds(clock_->utcNowMicros() / 1000000));
  }

  // A player who has won every level below `latest`, each first completed `daysAgo` days
  // ago, with 1 to 3 stars; chapters open up to the one that holds the last level won
  // (the first level of a chapter is reached before its lock opens).
  void makePlayer(int latest, double daysAgo = 1, int chapter = 0) {
    // Whole seconds, so the waits come out exact; the dialog tests go back to this moment.
    madeAt_ = clock_->utcNowMicros() / 1000000 * 1000000;
    clock_->setUtcNowMicros(madeAt_);
    manager().StorageManager->SaveData_NewUser("Ada");
    playerDataClass& r = Data_Vault::playerData;
    r.latestUnlockedLevel = std::to_string(latest);
    if (chapter == 0) chapter = latest <= 1 ? 1 : std::min((latest - 2) / 10 + 1, 5);
    r.latestUnlockedChapter = std::to_string(chapter);
    r.chapterLockingEnabled = chapter >= 6 ? "0" : "1";
    r.diamonds = "1000";
    const auto done = utcNow() - std::chrono::seconds(static_cast<long long>(daysAgo * 86400));
    for (int n = 1; n < latest && n <= 50; ++n) {
      LevelClass& l = r.levelDetails[static_cast<std::size_t>(n - 1)];
      l.stars = std::to_string(1 + n % 3);
      l.score = std::to_string(100 * n);
      l.firstCompletion_dateTime = DateTimeText::format(done);
    }
    manager().StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  }

  // The interface scene, then the map; `started` as after the Start button in this run.
  void openMap(bool started = true) {
    manager()._gameStarted = started;
    ASSERT_TRUE(engine_->scenes().loadScene("GameCanvas"));
    engine_->runFrames(2);
    loadMap();
  }
  void loadMap() {
    ASSERT_TRUE(engine_->scenes().loadScene("World_Map"));
    engine_->runFrames(3);
  }
  // Without a player file the map opens on the intro film: skip it the player's way.
  void skipIntroFilm() {
    Cinema_Manager* film = Cinema_Manager::find(world());
    ASSERT_NE(film, nullptr);
    ASSERT_TRUE(film->_isCinemaActive);
    ASSERT_FALSE(world().findByPath("Map_Canvas")->activeSelf()) << "no map interface over the film";
    input_->injectKeyPress(engine::Key::Escape);
    EscapeCinema_Panel_Controller* ask = manager().Controllers._EscapeCinema_Panel_Controller.get();
    ASSERT_NE(ask, nullptr);
    for (int i = 0; i < 120 && !ask->_Animations_Controller->isLoaded; ++i) engine_->runFrame();
    ask->Yes_Action();
    engine_->runFrame();
    ASSERT_FALSE(film->_isCinemaActive);
  }
  std::string activeScene() { return engine_->scenes().activeSceneName(); }
  // Runs frames until the loading panel has brought `scene` in (at most ten seconds).
  bool waitForScene(const std::string& scene) {
    for (int i = 0; i < 600 && activeScene() != scene; ++i) engine_->runFrame();
    engine_->runFrames(3);
    return activeScene() == scene;
  }

  Mouse_Controller_Moving_Cam& cam() { return *manager().Controllers.Mouse; }
  engine::SceneObject& carrier() { return cam().object(); }
  engine::SceneObject& cylinder() { return *cam().Rotate_Cylinder; }
  engine::SceneObject& button(int n) {
    return *world().findByPath("Tower/Rotate_Cylinder/Level_Buttons/" + std::to_string(n));
  }
  float height() { return carrier().transform().position().y; }

  // A drag in `steps` frames from `from` to `to`, window pixels; the release is optional.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
    input_->injectPointerDown(from);
    engine_->runFrame();
    for (int i = 1; i <= steps; ++i) {
      input_->injectPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      engine_->runFrame();
    }
    if (release) {
      input_->injectPointerUp(to);
      engine_->runFrame();
    }
  }
  // Where the camera sees a point, in window pixels.
  engine::Vec2 screenOf(const engine::Vec3& p) {
    engine::Camera* c = engine::Camera::main(world());
    const engine::Vec3 s = c->worldToScreenPoint(p);
    return {s.x, s.y};
  }
  void tap(engine::Vec2 at) {
    input_->injectPointerDown(at);
    engine_->runFrame();
    input_->injectPointerUp(at);
    engine_->runFrame();
  }
  // Turns and raises the view to level n, as the glide leaves it.
  void viewLevel(int n) {
    engine::SceneObject& b = button(n);
    engine::Vec3 p = carrier().transform().position();
    p.y = b.transform().position().y;
    // A button's own turn is the cylinder's turn that shows it.
    cylinder().transform().setRotation(b.transform().localRotation());
    carrier().transform().setPosition(p);
    engine_->runFrame();
  }

  std::filesystem::path root_;
  engine::VirtualClock* clock_ = nullptr;
  std::int64_t madeAt_ = 0;
  std::unique_ptr<engine::Engine> engine_;
  engine::Input* input_ = nullptr;
};

}  // namespace zorvik_test
