// The older map variants: the standalone and fixed-camera themes, the whole-map button
// controller and its touch input, on small maps built here.
#include "WorldMapFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "zorvik/map/Buttons_Controller.h"
#include "zorvik/map/Fast_Forwarding_Buttons_Controller_Fixed_Cam.h"
#include "zorvik/map/Fast_Forwarding_Buttons_Controller_Moving_Cam.h"
#include "zorvik/map/MapTheme.h"
#include "zorvik/map/Theme_Changer_Fixed_Cam.h"
#include "zorvik/map/Theme_Changer_Moving_Cam.h"
#include "zorvik/map/Touch_Controller.h"

namespace zorvik_test {
namespace {

// Every test starts from an empty scene that is written to the test's own folder, and builds its
// map there by hand. Loading that scene again is also how a test with several cases clears the map
// between them.
class LegacyMapTest : public WorldMapFixture {
 protected:
  void SetUp() override {
    WorldMapFixture::SetUp();
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the scene is loaded. The name also joins the build list before loadScene asks for it.
    std::ofstream(root_ / "scenes" / "Legacy_Map.json") << R"({"objects":[]})";
    auto list = engine_->scenes().buildList();
    list.push_back("Legacy_Map");
    engine_->scenes().setBuildList(list);
    ASSERT_TRUE(engine_->scenes().loadScene("Legacy_Map"));
    engine_->runFrame();
  }
  // The shades differ in red alone, so a blend can be read from one channel. Each call makes a new
  // material, and changing one leaves the others as they are.
  engine::MaterialPtr colour(float r) {
    auto m = std::make_shared<engine::Material>();
    m->setColor(engine::Color(r, 0, 0, 1));
    return m;
  }
  // A sky in the scene's environment, five looks and a trunk with two materials.
  template <class T>
  T& themed(engine::SceneObject& at) {
    auto& env = world().createObject("Environment").addComponent<engine::RenderEnvironment>();
    env.settings.skybox = std::make_shared<engine::Material>("Sky", engine::Material::Shader::Sky);
    engine::SceneObject& trunk = world().createObject("Trunk");
    auto& r = trunk.addComponent<engine::MeshRenderer>();
    // Neither red is one the cases expect: the looks run from 0.1 to 0.5 and their blends lie
    // between. A trunk left untouched would therefore fail the check.
    r.sharedMaterials = {colour(0.9f), colour(0.0f)};
    auto& t = at.addComponent<T>();
    t.Tree_Trunk_Renderer = &r;
    for (int k = 0; k < 5; ++k) t.assignMaterials.push_back(colour(0.1f * (k + 1)));
    return t;
  }
};

// One height and the look expected there. The height is positive for both kinds of map, and the
// test negates it when it places the ground.
struct LegacyThemeCase {
  bool fixedCamera;
  float y;           // carrier height, or the ground's depth on the fixed-camera map
  float trunkRed;    // the blended look
  float tintRed255;  // the blended sky
};

TEST_F(LegacyMapTest, TheStandaloneAndFixedCameraThemesBlendInsideTheBands) {
  // Each height gives an even mix of two neighbouring looks. At 470 the reds 0.1 and 0.2 give 0.15
  // and the tints 128 and 116 give 122; at 1982.5 the reds 0.4 and 0.5 give 0.45 and the tints 30
  // and 50 give 40.
  const LegacyThemeCase cases[] = {
      {false, 470, 0.15f, (128 + 116) / 2.0f},
      {false, 1485, 0.35f, (75 + 30) / 2.0f},
      {true, 470, 0.15f, (128 + 116) / 2.0f},
      {true, 1982.5f, 0.45f, (30 + 50) / 2.0f},
  };
  for (const LegacyThemeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.fixedCamera) + " " + std::to_string(c.y));
    engine::SceneObject& holder = world().createObject("Camera_Carrier");
    Theme_Changer_Moving_Cam* theme = nullptr;
    if (c.fixedCamera) {
      engine::SceneObject& ground = world().createObject("groundGroup");
      // With a fixed camera the world sinks instead of the carrier rising, so a height of 470
      // becomes a ground at -470.
      ground.transform().setPosition({0, -c.y, 0});
      auto& fixed = themed<Theme_Changer_Fixed_Cam>(holder);
      fixed.groundGroup = ground.handle();
      // The fixed-camera theme is used through the moving-camera type, so one set of checks serves
      // both.
      theme = &fixed;
    } else {
      holder.transform().setPosition({0, c.y, 0});
      theme = &themed<Theme_Changer_Moving_Cam>(holder);
    }
    engine_->runFrames(4);
    ASSERT_TRUE(theme->trunkMaterial());
    EXPECT_NEAR(theme->trunkMaterial()->color().r, c.trunkRed, 1e-4);
    EXPECT_NEAR(theme->Skybox_Material->getColor(MapTheme::kTint).r, c.tintRed255 / 255, 1e-4);
    // Switched off: chapter 1 again.
    theme->setEnabled(false);
    // No frame runs after the switch, so the reset has to happen within setEnabled itself. Both
    // values are the first look's unblended ones.
    EXPECT_NEAR(theme->Skybox_Material->getColor(MapTheme::kTint).r, 128 / 255.0f, 1e-4);
    EXPECT_NEAR(theme->trunkMaterial()->color().r, 0.1f, 1e-4);
    // The next case creates objects with the same names, so this case's map has to go first. The
    // theme pointer must not be used after the load.
    ASSERT_TRUE(engine_->scenes().loadScene("Legacy_Map"));
    engine_->runFrame();
  }
}

class LegacyButtonsTest : public LegacyMapTest {
 protected:
  // Four buttons in a row in front of a camera, on the map's layer.
  Buttons_Controller& buttons() {
    engine::SceneObject& cam = world().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.transform().setPosition({0, 0, -40});
    engine::SceneObject& root = world().createObject("Buttons");
    locked_ = colour(1.0f);
    // colour() can make only shades of red, so white is set afterwards.
    locked_->setColor(engine::Color(1, 1, 1, 1));
    unlocked_ = colour(0.8f);
    for (int n = 1; n <= 4; ++n) {
      engine::SceneObject& b = world().createObject(std::to_string(n), &root);
      // The buttons stand at x -9, -3, 3 and 9. Their boxes are 4 wide, which leaves gaps of 2, so
      // a pointer at one centre does not touch the neighbour.
      b.transform().setPosition({(n - 2.5f) * 6, 0, 0});
      engine::SceneObject& base = world().createObject("Button_Base_1", &b);
      base.setTag("Buttons");
      base.setLayer(Buttons_Controller::kWorldMapLayer);
      base.addComponent<engine::MeshRenderer>();
      base.addComponent<engine::BoxCollider>().setSize({4, 4, 1});
    }
    // The controller comes after the four buttons and gets its materials before a frame runs, so
    // it finds everything in place when it starts.
    auto& c = root.addComponent<Buttons_Controller>();
    c.lockedMat = locked_;
    c.unlockedMat = unlocked_;
    return c;
  }
  engine::MaterialPtr locked_, unlocked_;
};

TEST_F(LegacyButtonsTest, TheLatestLevelsAreMarkedAndOnlyUnlockedButtonsAnswerThePointer) {
  // The player's progress is set before the controller exists, because the marks and the latest
  // button follow from it.
  makePlayer(3);
  Buttons_Controller& c = buttons();
  engine_->runFrames(2);
  EXPECT_EQ(c.Get_Latest_UnlockedLevel_Transform()->name(), "3");
  EXPECT_EQ(c.Get_Pre_Latest_UnlockedLevel_Transform()->name(), "2");
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    engine::SceneObject& base = *world().findByPath("Buttons/" + std::to_string(n) + "/Button_Base_1");
    // Material pointers are compared, so the button must carry the very material given to the
    // controller; a copy of the same colour would not pass.
    EXPECT_EQ(base.getComponent<engine::MeshRenderer>()->sharedMaterial(), n <= 3 ? unlocked_ : locked_);
    input_->injectPointerMove(screenOf(base.transform().position()));
    engine_->runFrames(2);
    EXPECT_EQ(c.Invoke_RayCast_To_Buttons(), n <= 3);
    if (n <= 3) {
      // The target's name is checked only after a hit; for the locked fourth button nothing is
      // expected of it.
      EXPECT_EQ(c.Get_Target_Name(), std::to_string(n));
    }
  }
}

TEST_F(LegacyButtonsTest, OneFingerScrollsAndTurnsByItsMovementAndTheHeightStaysInBounds) {
  makePlayer(3);
  buttons();
  engine::SceneObject& carrier = world().createObject("Camera_Carrier");
  carrier.transform().setPosition({0, 100, 5});
  engine::SceneObject& cylinder = world().createObject("Rotate_Cylinder");
  auto& touch = carrier.addComponent<Touch_Controller>();
  touch.Rotate_Cylinder = cylinder.handle();
  engine_->runFrames(2);
  // The carrier was placed at z 5, and the touch controller brings it to 0 without a touch.
  EXPECT_FLOAT_EQ(carrier.transform().position().z, 0);
  input_->injectTouch(1, engine::TouchPhase::Began, {100, 500});
  engine_->runFrame();
  input_->injectTouch(1, engine::TouchPhase::Moved, {130, 440});  // 30 right, 60 up
  engine_->runFrame();
  const float dt = 1.0f / 60;
  // Screen y grows downwards, so 500 to 440 is a finger moving up, and that lowers the carrier: 60
  // * 8 / 60 is 8 units, from 100 to 92.
  EXPECT_NEAR(carrier.transform().position().y, 100 - 60 * 8 * dt, 1e-3);
  const engine::Quat q = cylinder.transform().rotation();
  // For a turn about the y axis alone, twice atan2(y, w) is its angle. Here 30 * 15 / 60 gives 7.5
  // degrees.
  EXPECT_NEAR(glm::degrees(2 * std::atan2(q.y, q.w)), 30 * 15 * dt, 1e-2);
  input_->injectTouch(1, engine::TouchPhase::Moved, {130, 2000});  // far down: the carrier would climb
  engine_->runFrame();
  // This move of 42000 up asks for 5600 units of descent, far below the ground, so the carrier
  // stays at 0 or above only if its height is clamped.
  input_->injectTouch(1, engine::TouchPhase::Moved, {130, -40000});
  engine_->runFrame();
  EXPECT_GE(carrier.transform().position().y, 0);
  EXPECT_LE(carrier.transform().position().y, touch.cameraMaxY);
}

TEST_F(LegacyButtonsTest, TheArrowsShowFarFromTheLatestButtonAndTheGlideBringsItBack) {
  for (const bool fixedCamera : {false, true}) {
    SCOPED_TRACE(fixedCamera);
    // The player data is static and outlives the scene, so the second pass would otherwise start
    // with what the first one left.
    Data_Vault::playerData = {};
    makePlayer(3);
    Buttons_Controller& c = buttons();
    engine::SceneObject& ground = world().createObject("groundGroup");
    // The buttons join the ground while it is still at the origin, so lowering it by 200 later
    // takes them along.
    c.object().setParent(&ground);
    engine::SceneObject& carrier = world().createObject("Camera_Carrier");
    engine::SceneObject& up = world().createObject("upButton");
    engine::SceneObject& down = world().createObject("downButton");
    Fast_Forwarding_Buttons_Controller_Moving_Cam* ff = nullptr;
    if (fixedCamera) {
      auto& f = carrier.addComponent<Fast_Forwarding_Buttons_Controller_Fixed_Cam>();
      f.groundGroup = ground.handle();
      ff = &f;
      ground.transform().setPosition({0, -200, 0});  // the world moved down: the view is above
    } else {
      ff = &carrier.addComponent<Fast_Forwarding_Buttons_Controller_Moving_Cam>();
      carrier.transform().setPosition({0, 200, 0});
    }
    ff->upButton = up.handle();
    ff->downButton = down.handle();
    ff->_Buttons_Controller = &c;
    engine_->runFrames(3);
    ASSERT_TRUE(ff->enableUpdate);
    EXPECT_TRUE(down.activeSelf());
    EXPECT_FALSE(up.activeSelf());
    ff->Lerp_Back();
    // This is 310 frames: five seconds at 60 frames a second, and ten frames to spare for the
    // arrows to update.
    engine_->runFrames(60 * 5 + 10);
    const float button = c.Get_Latest_UnlockedLevel_Transform()->transform().position().y;
    // World heights are compared, so the check holds whether the glide moved the carrier or the
    // ground with its buttons.
    EXPECT_NEAR(carrier.transform().position().y + ff->Cam_Y_Offset, button, 1e-2);
    EXPECT_FALSE(down.activeSelf());
    EXPECT_FALSE(up.activeSelf());
    ASSERT_TRUE(engine_->scenes().loadScene("Legacy_Map"));
    engine_->runFrame();
  }
}

}  // namespace
}  // namespace zorvik_test
