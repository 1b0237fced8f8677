// The engine as installModules puts it together, seen from a level session: every module's
// components can be named by a level scene, and the interface runs beside the level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "LevelFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace {

class AssemblyTest : public zorvik_test::LevelFixture {};

TEST_F(AssemblyTest, ALevelSessionKnowsTheComponentsOfEveryModuleAndFolder) {
  LevelSession& session = open("Level_1");
  // One type per engine module and per game folder.
  for (const char* type :
       {"RigidBody", "MeshRenderer", "Animator", "AudioSource", "Canvas", "RectTransform", "Image", "Button",
        "Text", "Game_Manager", "UI_Panel_Animations_Controller", "toastMessages_Panel_Controller",
        "RegisterAudio", "Level_Controller", "Follow_Active_Bowl"})
    EXPECT_NE(session.engine().registry().find(type), nullptr) << type;
}

TEST_F(AssemblyTest, ALevelSceneWithAnInterfaceLoadsCleanAndItsWidgetsTakeThePointer) {
  nlohmann::json scene = oneBowlScene();
  scene["objects"].push_back(nlohmann::json::parse(R"({"name": "LevelCanvas",
    "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
    "children": [{"name": "PausePanel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "Content", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "UI_Panel_Animations_Controller"}]}]}]})"));
  LevelSession& session = open("Level_1", scene);  // no unknown types or fields
  session.run(2);
  auto* ui = session.engine().world().service<engine::ui::UiSystem>();
  ASSERT_NE(ui, nullptr);
  const auto hits = ui->raycastAll({270, 600});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->name(), "PausePanel");
}

}  // namespace
