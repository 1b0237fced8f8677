#pragma once
// A headless engine with the game installed: virtual clock at 60 frames a second, input
// and interface systems (installModules), the repository's templates, scenes written by the test into a
// scratch folder, and helpers that build small panels and stand-in controllers.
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
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/UiSystem.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

namespace zorvik_test {

// Stands in for a controller of a later part: every operation the manager calls by name
// is recorded.
class StandInController : public engine::Component {
  ZK_COMPONENT(StandInController)

 public:
  std::vector<std::string> calls;
  static void describe(engine::ComponentTypeBuilder<StandInController>& type) {
    type.method("Activate", &StandInController::Activate)
        .method("Hide", &StandInController::Hide)
        .method("UnHide", &StandInController::UnHide)
        .method("HideFairyIcon", &StandInController::HideFairyIcon)
        .method("UpdateScreens", &StandInController::UpdateScreens)
        .method("UpdateScreen", &StandInController::UpdateScreen)
        .method("UpdateDisplayes", &StandInController::UpdateDisplayes)
        .method("Update_Overall_Score", &StandInController::Update_Overall_Score)
        .method("TimedToggle", &StandInController::TimedToggle);
  }
  void Activate() { calls.push_back("Activate"); }
  void Hide() { calls.push_back("Hide"); }
  void UnHide() { calls.push_back("UnHide"); }
  void HideFairyIcon() { calls.push_back("HideFairyIcon"); }
  void UpdateScreens() { calls.push_back("UpdateScreens"); }
  void UpdateScreen() { calls.push_back("UpdateScreen"); }
  void UpdateDisplayes() { calls.push_back("UpdateDisplayes"); }
  void Update_Overall_Score() { calls.push_back("Update_Overall_Score"); }
  void TimedToggle() { calls.push_back("TimedToggle"); }
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        std::filesystem::temp_directory_path() / ("zorvik-game-" + std::to_string(::getpid()) + "-" +
                                                  std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets" / "scenes");
    std::filesystem::create_directories(root_ / "data");
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    options.paths.persistentDataPath = (root_ / "data").string();
    options.paths.streamingAssetsPath = (root_ / "assets").string();
    auto clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(options, std::move(clock));
    // Input and the interface only: tests add the other systems they need.
    ModuleOptions modules;
    modules.webRequests = false;
    modules.physics = false;
    modules.animations = false;
    modules.text = false;
    modules.render = false;
    modules.audio = false;
    const InstalledModules installed = installModules(*engine_, modules);
    input_ = installed.input;
    ui_ = installed.interface;
    engine_->registry().add<StandInController>();
    engine_->templates().addFolder(sourceDir() + "/assets/templates");
    engine_->scenes().addFolder((root_ / "assets" / "scenes").string());
  }

  void TearDown() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  static std::string sourceDir() {
    const char* dir = std::getenv("ZORVIK_SOURCE_DIR");
    return dir ? dir : ".";
  }

  engine::World& world() { return engine_->world(); }
  Game_Manager& manager() {
    Game_Manager* m = Game_Manager::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }

  // Writes an empty scene file with this name and loads it (single load).
  void enterScene(const std::string& name) {
    std::ofstream(root_ / "assets" / "scenes" / (name + ".json")) << R"({"objects":[]})";
    scenes_.push_back(name);
    engine_->scenes().setBuildList(scenes_);
    ASSERT_TRUE(engine_->scenes().loadScene(name));
    engine_->runFrame();  // past the clock's first frame, which has no length
  }

  // A persistent canvas holding the panels; its last child stays above them.
  engine::SceneObject& canvas() {
    if (!canvas_) {
      engine::SceneObject& c = world().createObject("Canvas");
      world().dontDestroyOnLoad(c);
      world().createObject("TopOverlay", &c);
      canvas_ = c.handle();
    }
    return *canvas_;
  }

  // "<name>" / "Content" (inactive, with the animation controller) / "Frame".
  engine::SceneObject& makePanel(const std::string& name) {
    engine::SceneObject& panel = world().createObject(name, &canvas());
    engine::SceneObject& content = world().createObject("Content", &panel);
    content.setActive(false);
    content.addComponent<UI_Panel_Animations_Controller>();
    world().createObject("Frame", &content);
    canvas().find("TopOverlay")->setAsLastSibling();
    return panel;
  }
  static UI_Panel_Animations_Controller& animations(engine::SceneObject& panel) {
    return *panel.find("Content")->getComponent<UI_Panel_Animations_Controller>();
  }
  static engine::SceneObject& frame(engine::SceneObject& panel) { return *panel.find("Content/Frame"); }

  // A stand-in controller on its own panel, put into a slot.
  template <class T>
  StandInController& standIn(ControllerSlot<T>& slot, const std::string& name) {
    engine::SceneObject& panel = makePanel(name);
    auto& c = panel.addComponent<StandInController>();
    fillControllerSlot(slot, c);
    return c;
  }

  void writePlayerFile() { std::ofstream(root_ / "data" / "playerFile.dat") << "x"; }

  void pressKey(engine::Key key) {
    input_->injectKeyPress(key);
    engine_->runFrame();
  }

  std::filesystem::path root_;
  engine::VirtualClock* clock_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  engine::Input* input_ = nullptr;
  engine::ui::UiSystem* ui_ = nullptr;
  engine::ObjectHandle canvas_;
  std::vector<std::string> scenes_;
};

}  // namespace zorvik_test
