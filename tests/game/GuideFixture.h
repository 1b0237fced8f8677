/*
 * Gives each guide test its own engine, world and scratch folder, torn down afterwards. SetUp
 * builds the engine, installs the modules, names the template and scene folders and hands reports_
 * to the world, so that calls made through GameServiceReports end up in lists a test can read. A
 * test then loads the interface with loadCanvas, moves between scenes with enterScene and advances
 * time by running frames of 1/60 s. Both loaders append to buildList_ and pass the whole list on
 * before loading, so scenes entered earlier stay in it.
 */
#pragma once
// The shipped interface scene on a headless engine with every game module but downloads,
// on the virtual clock, the shipped texts and templates, and a scratch data folder; the
// map and other scenes a test enters are written into a scratch scenes folder.
#include <gtest/gtest.h>
#include <unistd.h>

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
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/guide/GameServiceReports.h"
#include "zorvik/services/LocalizationManagerClass.h"

namespace zorvik_test {

// Records what the guide reports to the phone's services.
class RecordedReports : public GameServiceReports {
 public:
  std::vector<std::string> achievements, events, designEvents;
  void UnlockAchievement(const std::string& id) override { achievements.push_back(id); }
  void LogEvent(const std::string& type, const std::string& value) override {
    // An event is kept as one string, so type "level" with value "3" is compared as "level=3".
    events.push_back(type + "=" + value);
  }
  void DesignEvent(const std::string& event) override { designEvents.push_back(event); }
};

class GuideFixture : public ::testing::Test {
 protected:
  static std::string sourceDir() {
    const char* dir = std::getenv("ZORVIK_SOURCE_DIR");
    return dir ? dir : ".";
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep test processes that run at the same time out of each
    // other's folders.
    root_ =
        std::filesystem::temp_directory_path() / ("zorvik-guide-" + std::to_string(::getpid()) + "-" +
                                                  std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "data");
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "settings.json";
    options.paths.persistentDataPath = (root_ / "data").string();
    options.paths.streamingAssetsPath = sourceDir() + "/assets";
    engine_ = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    ModuleOptions modules;
    modules.webRequests = false;
    const InstalledModules installed = installModules(*engine_, modules);
    input_ = installed.input;
    engine_->templates().addFolder(sourceDir() + "/assets/templates");
    engine_->templates().addFolder(sourceDir() + "/levels/templates");
    engine_->scenes().addFolder(sourceDir() + "/assets/scenes");
    engine_->scenes().addFolder((root_ / "scenes").string());
    world().provide<GameServiceReports>(&reports_);
  }

  void TearDown() override {
    // The engine goes before the folder it works in, and before reports_, which the world holds by
    // address and which would otherwise be destroyed ahead of engine_.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  engine::World& world() { return engine_->world(); }
  Game_Manager& manager() { return *Game_Manager::Instance(); }

  // The texts read and the language chosen, as the boot leaves them.
  void useLanguage(const std::string& language) {
    manager().LocalizationManager->PrepareLangsDictionary();
    manager().LocalizationManager->SetMasterLanguage(language);
  }

  void loadCanvas() {
    buildList_.push_back("GameCanvas");
    engine_->scenes().setBuildList(buildList_);
    // ASSERT_TRUE returns from this helper only; the test body goes on after a failed load.
    ASSERT_TRUE(engine_->scenes().loadScene("GameCanvas", engine::LoadSceneMode::Additive));
    engine_->runFrames(2);
  }

  // Writes `json` (an empty scene by default) as the scene `name` and loads it alone.
  void enterScene(const std::string& name, const std::string& json = R"({"objects":[]})") {
    // A shipped scene of the same name wins: `json` is then neither written nor used.
    if (!std::filesystem::exists(sourceDir() + "/assets/scenes/" + name + ".json"))
      std::ofstream(root_ / "scenes" / (name + ".json")) << json;
    buildList_.push_back(name);
    engine_->scenes().setBuildList(buildList_);
    ASSERT_TRUE(engine_->scenes().loadScene(name));
    engine_->runFrame();
  }

  void writePlayerFile() { std::ofstream(root_ / "data" / "playerFile.dat") << "x"; }
  // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where the cast
  // alone would give 19.
  void runFor(double seconds) { engine_->runFrames(static_cast<int>(seconds * 60 + 0.5)); }
  void pressBack() {
    input_->injectKeyPress(engine::Key::Escape);
    engine_->runFrame();
  }
  engine::SceneObject* find(const std::string& path) { return world().findByPath(path); }
  // False for a missing object too, and for one hidden through a parent.
  bool showing(const std::string& path) {
    engine::SceneObject* o = find(path);
    return o && o->activeInHierarchy();
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Input* input_ = nullptr;
  RecordedReports reports_;
  std::vector<std::string> buildList_;
};

}  // namespace zorvik_test
