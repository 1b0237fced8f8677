// A panel described in a scene file: every interface component by its type name, fields
// by name, references by path, and a button bound to a method by name.
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

// Builds a whole panel from JSON and checks that it behaves like one made in code. The component
// types are registered first, then the builder creates the objects and applies their fields, and
// frames lay the panel out. Positions are then compared with hand-worked numbers. A tap on the
// button must end in a call to this component's method, found only through the path and method
// name in the scene text.
class Panel_Probe : public engine::Component {
  ZK_COMPONENT(Panel_Probe)
 public:
  // Nothing in the test calls the method directly, so a count of 1 proves that the named binding
  // worked.
  int yes = 0;
  void Yes_Action() { ++yes; }
};

// The references point both ways in the tree: the button's target is one of its ancestors, while
// the slider's fillRect is its own child. The method name must match the one registered in the
// test.
const char* kScene = R"({
  "objects": [{
    "name": "GameCanvas",
    "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "sortOrder": 2}],
    "children": [{
      "name": "ExitPanel",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "Panel_Probe"}],
      "children": [{
        "name": "Content",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}],
        "children": [{
          "name": "Frame",
          "components": [{"type": "RectTransform", "sizeDelta": [600, 400]},
                         {"type": "Image", "color": "#FF8800", "cornerRadius": 30},
                         {"type": "VerticalLayoutGroup", "spacing": 10, "paddingTop": 20,
                          "childAlignment": "UpperCenter"}],
          "children": [
            {"name": "msgTxt",
             "components": [{"type": "RectTransform", "sizeDelta": [500, 100]},
                            {"type": "Text", "text": "Exit the game?", "fontSize": 27, "fontRole": "General",
                             "alignment": "MiddleCenter", "bestFit": true, "bestFitMaxSize": 27}]},
            {"name": "yesBtn",
             "components": [{"type": "RectTransform", "sizeDelta": [200, 80]},
                            {"type": "Image"},
                            {"type": "Shadow", "effectDistance": [3, -3]},
                            {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1],
                             "onClickCalls": [{"target": "GameCanvas/ExitPanel", "method": "Yes_Action"}]}]},
            {"name": "slider",
             "components": [{"type": "RectTransform", "sizeDelta": [400, 30]},
                            {"type": "Slider", "value": 0.5, "interactable": false,
                             "fillRect": "GameCanvas/ExitPanel/Content/Frame/slider/Fill"}],
             "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                                                          {"type": "Image"}]}]}
          ]
        }]
      }]
    }]
  }]
})";

class SceneFileTest : public UiFixture {};

TEST_F(SceneFileTest, PanelFromAFileLaysOutAndItsButtonCallsAMethod) {
  engine::ComponentRegistry& registry = env.engine->registry();
  // Types and methods are looked up by name, so they must be registered before the scene is built.
  registerUiComponents(registry);
  registry.add<Panel_Probe>().method("Yes_Action", &Panel_Probe::Yes_Action);
  // Leaves the file's canvas as the one under test. The fixture's canvas pointers must not be used
  // after this.
  world().destroyImmediate(*canvasObject);

  // Taken as a baseline, so that the last check counts just the errors logged from here on, those
  // during the tap included.
  const int errorsBefore = engine::log::errorCount();
  engine::SceneBuilder builder(world(), registry, env.engine->templates(), "panel test");
  const nlohmann::json scene = nlohmann::json::parse(kScene);  // must outlive applyFields
  builder.buildScene(scene);
  // Fields come after the objects are built, so a path can name an object that appears later in
  // the file.
  builder.applyFields();
  EXPECT_EQ(builder.errorCount(), 0);
  frames();

  SceneObject* button = world().findByPath("GameCanvas/ExitPanel/Content/Frame/yesBtn");
  // Stops the test here if the path is wrong, since the button is dereferenced below.
  ASSERT_NE(button, nullptr);
  // Frame top is at 960 - 200 = 760; 20 padding, the 100-high text, 10 spacing.
  EXPECT_NEAR(screenRect(*button).y, 760 + 20 + 100 + 10, 0.01f);
  // UpperCenter puts the 200-wide button around x = 540, so its left edge is 440.
  EXPECT_NEAR(screenRect(*button).x, 440, 0.01f);
  SceneObject* fill = world().findByPath("GameCanvas/ExitPanel/Content/Frame/slider/Fill");
  // The file gives the fill a size of zero, so its width comes from the slider: value 0.5 of 400
  // is 200. Being non-interactable does not stop the slider from showing its value.
  EXPECT_NEAR(screenRect(*fill).width, 200, 0.01f);

  input.tap(0, screenOf(*button));
  frames();
  EXPECT_EQ(world().findByPath("GameCanvas/ExitPanel")->getComponent<Panel_Probe>()->yes, 1);
  EXPECT_EQ(engine::log::errorCount(), errorsBefore);
}

}  // namespace
}  // namespace ui_test
