// The interface on the engine's real backends: input read from the Input system (mouse
// and fingers, no double clicks, typed text), and presses on the 3D scene ray cast by the
// physics module from the main camera.
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

// Records each pointer callback as a word in one string, so a single comparison checks which ones
// arrived, how often and in what order.
class Pressable : public engine::Component {
  ZK_COMPONENT(Pressable)
 public:
  std::string log;
  void onPointerDown() override { log += "down "; }
  void onPointerUp() override { log += "up "; }
  void onPointerClick() override { log += "click "; }
};

class BackendsTest : public ::testing::Test {
 protected:
  BackendsTest() {
    // The engine takes ownership of each system; the fixture keeps plain pointers that are valid
    // as long as env lives.
    input = &env.engine->addSystem(std::make_unique<engine::Input>(*env.engine));
    physics = &env.engine->addSystem(std::make_unique<engine::PhysicsWorld>(*env.engine));
    ui = &env.engine->addSystem(std::make_unique<UiSystem>(env.world()));
    // Puts the window centre at (270, 480), the point the tests below press.
    ui->setScreenSize({540, 960});
    SceneObject& c = env.world().createObject("Canvas");
    c.addComponent<Canvas>();
    canvas = &c;
  }
  SceneObject& box(const std::string& name, Vec2 position, Vec2 size) {
    SceneObject& o = env.world().createObject(name, canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    o.addComponent<Image>();
    return o;
  }

  // Declared before env so that it is destroyed after it, as members go in reverse order. The
  // world is handed a pointer to it in the 3D test.
  engine::RenderRegistry cameras;  // what the renderer keeps: the cameras Camera::main looks through
  zorvik_test::EngineFixture env;
  engine::Input* input = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  UiSystem* ui = nullptr;
  SceneObject* canvas = nullptr;
};

TEST_F(BackendsTest, MouseAndFingerPressesClickOnce) {
  int clicks = 0;
  box("Button", {0, 0}, {200, 200}).addComponent<Button>().addListener([&] { ++clicks; });
  env.engine->runFrames(1);
  // Press and release are both queued before a frame runs, so a tap shorter than a frame must
  // still give exactly one click.
  input->injectPointerDown({270, 480});
  input->injectPointerUp({270, 480});
  env.engine->runFrames(3);
  EXPECT_EQ(clicks, 1);
  input->injectTouch(7, engine::TouchPhase::Began, {270, 480});
  env.engine->runFrames(1);
  // The finger was injected as 7 but is asked for as pointer 0, so the interface does not use the
  // raw finger id.
  EXPECT_TRUE(ui->events().isPointerOverUi(0));
  input->injectTouch(7, engine::TouchPhase::Ended, {270, 480});
  env.engine->runFrames(2);
  // Exactly one more than before: the finger must not also count as a mouse press.
  EXPECT_EQ(clicks, 2);
  input->injectPointerMove({270, 480});
  env.engine->runFrames(1);
  EXPECT_TRUE(ui->events().isPointerOverUi());
  input->injectPointerMove({5, 5});
  env.engine->runFrames(1);
  EXPECT_FALSE(ui->events().isPointerOverUi());
}

TEST_F(BackendsTest, FocusedFieldTurnsTextInputOnAndReceivesTypedText) {
  SceneObject& o = box("inputField", {0, 0}, {400, 80});
  SceneObject& label = env.world().createObject("Text", &o);
  label.addComponent<RectTransform>();
  auto& field = o.addComponent<InputField>();
  field.textComponent = ComponentHandle<Text>(&label.addComponent<Text>());
  field.characterLimit = 4;
  // Lets the new objects go through a frame before input arrives.
  env.engine->runFrames(1);
  input->injectPointerDown({270, 480});
  input->injectPointerUp({270, 480});
  env.engine->runFrames(3);
  EXPECT_TRUE(input->textInputActive());
  input->injectText("Eggs!");
  input->injectKeyPress(engine::Key::Backspace);
  env.engine->runFrames(3);
  // The limit of 4 cuts "Eggs!" to "Eggs", and Backspace then leaves "Egg". Without the limit,
  // Backspace would only have removed the "!".
  EXPECT_EQ(field.text, "Egg");
  input->injectKeyPress(engine::Key::Return);
  env.engine->runFrames(3);
  // Return ends the editing, and text input must be switched off along with the focus.
  EXPECT_FALSE(field.isFocused());
  EXPECT_FALSE(input->textInputActive());
}

TEST_F(BackendsTest, PressesBesideTheInterfaceReachThe3DObjectUnderThePointer) {
  env.world().provide<engine::RenderRegistry>(&cameras);
  SceneObject& cameraObject = env.world().createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<engine::Camera>();
  SceneObject& cube = env.world().createObject("Cube");
  cube.transform().setPosition({0, 0, 10});
  cube.addComponent<engine::BoxCollider>();
  auto& target = cube.addComponent<Pressable>();
  // Placed away from the centre, so at first nothing of the interface covers the cube.
  SceneObject& button = box("Button", {0, 300}, {200, 200});
  button.addComponent<Button>();
  env.engine->runFrames(2);

  // Without a main camera there is no ray to cast, so the test stops here instead of failing later
  // with an empty log.
  ASSERT_NE(engine::Camera::main(env.world()), nullptr);
  const Vec2 centre = cameras.screenSize * 0.5f;
  // The interface and the camera must agree on the screen size, or the same pointer position would
  // mean different points to each.
  ui->setScreenSize(cameras.screenSize);
  input->injectPointerDown(centre);
  input->injectPointerUp(centre);
  env.engine->runFrames(3);
  EXPECT_EQ(target.log, "down up click ");
  // With the button moved in front of the cube, the cube never hears of the press.
  button.getComponent<RectTransform>()->anchoredPosition = {0, 0};
  // Emptied so that the final comparison sees the second press alone.
  target.log.clear();
  input->injectPointerDown(centre);
  input->injectPointerUp(centre);
  env.engine->runFrames(3);
  EXPECT_EQ(target.log, "");
}

}  // namespace
}  // namespace ui_test
