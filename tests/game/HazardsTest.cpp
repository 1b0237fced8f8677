// Hazards and props on the virtual clock: the crusher's beat, the ice cube's stages, the
// thunder's flashes, the tornados, the locked box, the rescaling cubes and the health gauge.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "PropScene.h"
#include "engine/anim/Animator.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "zorvik/level/Crasher_Controller.h"
#include "zorvik/level/Ice_Cube_Controller.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/Thunder_Controller.h"

namespace zorvik_test {
namespace {

using Hazards = PropScene;

// The crusher closes _startDelay game seconds in, then keeps a beat of 2 s closed and
// 1.25 s + one step open in real time, whatever the time scale.
class CrusherBeat : public PropScene, public ::testing::WithParamInterface<double> {};

// Steps the session and notes the real and game time whenever the animator's state name changes.
// The four changes are closed, opened, closed, opened. The first is checked in game time and the
// gaps between the rest in real time: at scale 0.5 the first close comes after 2 real seconds,
// while the closed stretch still lasts kClosedSeconds of real time.
TEST_P(CrusherBeat, ClosesAfterTheDelayThenKeepsARealTimeBeat) {
  const double scale = GetParam();
  openWith(R"([{"template": "Crusher", "name": "Crusher", "position": [0, 4, 0]}])");
  session_->engine().time().setTimeScale(scale);
  auto* animator = find("Crusher")->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_EQ(animator->currentStateName(), "Opened");
  std::vector<double> changesReal;
  std::vector<double> changesGame;
  std::string state(animator->currentStateName());
  // Stops at the fourth change or after 720 steps. At scale 0.5 the changes take about 2 + 2 +
  // 1.25 + 2 = 7.25 real seconds, well inside the 12 allowed, and the count check after the loop
  // catches a run that ended early.
  for (int i = 0; i < 60 * 12 && changesReal.size() < 4; ++i) {
    session_->step();
    if (animator->currentStateName() != state) {
      state = animator->currentStateName();
      changesReal.push_back(realTime());
      changesGame.push_back(gameTime());
    }
  }
  ASSERT_EQ(changesReal.size(), 4u);
  const double frame = 1.0 / 60;
  // The animator takes the trigger in the next frame's update: one frame late at most.
  EXPECT_NEAR(changesGame[0], 1.0, 2 * frame) << "first close after 1 s of game time";
  EXPECT_NEAR(changesReal[1] - changesReal[0], Crasher_Controller::kClosedSeconds, 1.5 * frame);
  // Open for 1.25 s of real time and then the next physics step: 0.02 / scale real seconds.
  const double step = 0.02 / scale;
  EXPECT_GE(changesReal[2] - changesReal[1], Crasher_Controller::kOpenSeconds - frame / 2);
  EXPECT_LE(changesReal[2] - changesReal[1], Crasher_Controller::kOpenSeconds + step + 1.5 * frame);
  // A closing that follows a physics step is seen in that frame's update, the others a frame later.
  EXPECT_NEAR(changesReal[3] - changesReal[2], Crasher_Controller::kClosedSeconds, 2.5 * frame);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CrusherBeat, ::testing::Values(1.0, 0.5));

TEST_F(Hazards, CrusherJawsMeetWhenClosedAndTheirColliderBreaksAnEggBetweenThem) {
  openWith(R"([{"template": "Crusher", "name": "Crusher", "position": [0, 6, 0]}])");
  engine::SceneObject* left = find("Crusher/Jaw_Left");
  engine::SceneObject* right = find("Crusher/Jaw_Right");
  ASSERT_TRUE(left && right);
  EXPECT_NEAR(right->transform().localPosition().x - left->transform().localPosition().x, 4.0f, 1e-4f);
  runReal(1.6);  // closed at 1 s, the clip takes 0.25 s
  EXPECT_NEAR(right->transform().localPosition().x - left->transform().localPosition().x, 1.1f, 1e-3f);
  // A live egg between the jaws at the next closing explodes.
  Level_Controller* c = session_->controller();
  ASSERT_TRUE(c->The_Egg_Clone);
  // 1.6 s and 130 frames make about 3.77 s. The jaws closed at 1 s, opened at 3 s and close again
  // near 4.27 s, so the egg is put between them in time and the 2.5 s run below covers the
  // closing.
  session_->run(130);  // the jaws are open again
  // Kinematic, so gravity does not pull the egg out from between the jaws before they close.
  c->The_Egg_Clone->setKinematic(true);
  c->The_Egg_Clone->transform().setPosition({0, 6, 0});
  const int lost = c->eggsLost();
  runReal(2.5);
  EXPECT_EQ(c->eggsLost(), lost + 1);
  EXPECT_NE(world().findByName("Shell_Explosion(Clone)"), nullptr);
}

// Meshes[0] is the whole cube, 1 and 2 are the cracked stages after the first two hits, and the
// third hit plays on to the last of the 9.
TEST_F(Hazards, IceCubeCracksTwiceShattersOnTheThirdHitAndThenIgnoresEggs) {
  openWith(std::string("[") + kStandInEgg +
           R"(, {"template": "Ice_Cube", "name": "Ice", "position": [6, 3, 0]}])");
  engine::SceneObject* egg = find("The_Egg(Clone)");
  engine::SceneObject* trigger = find("Ice/Cube/Ice_Trigger");
  ASSERT_TRUE(egg && trigger);
  auto* ice = trigger->getComponent<Ice_Cube_Controller>();
  auto* filter = trigger->getComponent<engine::MeshFilter>();
  session_->step();
  ASSERT_EQ(ice->Meshes.size(), 9u);
  EXPECT_EQ(filter->sharedMesh(), ice->Meshes[0]);
  // One hit is one entry into the trigger: the egg is placed inside the cube for 3 frames, then
  // taken far away for 3, so the next call counts as a new entry and not as the same contact.
  auto hit = [&] {
    egg->transform().setPosition({6, 3, 0});
    session_->run(3);
    egg->transform().setPosition({30, 30, 0});
    session_->run(3);
  };
  hit();
  EXPECT_EQ(filter->sharedMesh(), ice->Meshes[1]);
  hit();
  EXPECT_EQ(filter->sharedMesh(), ice->Meshes[2]);
  // Handles rather than pointers, because the cube is destroyed later in the test; a handle then
  // tests false, where a pointer would dangle.
  engine::ObjectHandle body = find("Ice/Cube/Body")->handle();
  engine::ObjectHandle root = find("Ice")->handle();
  egg->transform().setPosition({6, 3, 0});
  session_->run(1);
  const double hitAt = gameTime();
  while (body->activeSelf() && gameTime() < hitAt + 1) session_->step();
  EXPECT_NEAR(gameTime() - hitAt, Ice_Cube_Controller::kBodyHideSeconds, 1.5 / 60);
  EXPECT_EQ(root->parent(), nullptr);
  // The flipbook ends on the last shatter frame, however many more eggs come.
  session_->run(60);
  EXPECT_EQ(filter->sharedMesh(), ice->Meshes.back());
  egg->transform().setPosition({30, 30, 0});
  session_->run(3);
  egg->transform().setPosition({6, 3, 0});
  session_->run(3);
  EXPECT_EQ(ice->_TriggerCount, 4);
  EXPECT_EQ(filter->sharedMesh(), ice->Meshes.back());
  EXPECT_FALSE(body->activeSelf());
  session_->run(60 * 5);
  EXPECT_FALSE(root) << "the cube is gone 5 s after the third hit";
}

// Samples the sky's exposure after each step for 95 s and takes a rise from 1 to 3 as a strike.
// Even with the longest gaps of 30.25 s the third strike falls near 61 s, so the run is long
// enough to see three.
TEST_F(Hazards, ThunderFlashesTheSkyAtMostOncePerTwentyOneToThirtySeconds) {
  openWith(R"([{"name": "Environment", "components": [{"type": "RenderEnvironment", "skybox":
                 {"name": "Sky", "shader": "Sky", "floats": {"_Exposure": 1}}}]},
               {"template": "Thunder_Zone", "name": "Thunder", "position": [0, 0, 0]},
               {"template": "Camera_Trigger", "name": "Camera_Trigger", "position": [0, 2, -3]}])");
  auto* thunder = find("Thunder")->getComponent<Thunder_Controller>();
  ASSERT_TRUE(thunder->Skybox_Material);
  // The controller must hold the environment's own material, not a copy, or the flashes would not
  // reach the sky.
  EXPECT_EQ(thunder->Skybox_Material,
            find("Environment")->getComponent<engine::RenderEnvironment>()->settings.skybox);
  std::vector<double> strikes;
  std::vector<std::pair<double, float>> firstFlash;
  float last = 1;
  for (int i = 0; i < 60 * 95; ++i) {
    session_->step();
    const float e = thunder->Skybox_Material->getFloat("_Exposure");
    // Runs before the strike is added below, so the list starts with the first change after the
    // strike, the fall back to 1.
    if (strikes.size() == 1 && gameTime() - strikes[0] < 1.5 && e != last)
      firstFlash.push_back({gameTime() - strikes[0], e});
    // One strike raises the exposure twice, the second time 0.15 s later; the 1 s gap keeps that
    // second rise from counting as a strike.
    if (e == 3 && last == 1 && (strikes.empty() || gameTime() - strikes.back() > 1))
      strikes.push_back(gameTime());
    last = e;
  }
  ASSERT_GE(strikes.size(), 3u);
  EXPECT_LT(strikes[0], 0.2) << "the first strike comes as soon as the camera is inside";
  for (std::size_t i = 1; i < strikes.size(); ++i) {
    // The bounds are the 21 to 30 s of the test's name plus the flash itself, 0.1 + 0.05 + 0.1 =
    // 0.25 s; the further 0.05 s is slack for whole frames.
    EXPECT_GE(strikes[i] - strikes[i - 1], 21.25 - 0.05);
    EXPECT_LE(strikes[i] - strikes[i - 1], 30.25 + 0.05);
  }
  // 3 (strike), 1 after 0.1 s, 3 after 0.05 s more, 1 after 0.1 s more.
  ASSERT_EQ(firstFlash.size(), 3u);
  EXPECT_NEAR(firstFlash[0].first, 0.1, 1.5 / 60);
  EXPECT_EQ(firstFlash[0].second, 1);
  EXPECT_NEAR(firstFlash[1].first, 0.15, 2.5 / 60);
  EXPECT_EQ(firstFlash[1].second, 3);
  EXPECT_NEAR(firstFlash[2].first, 0.25, 3.5 / 60);
  // Disabled mid-flash, the sky goes back to normal.
  while (thunder->Skybox_Material->getFloat("_Exposure") != 3) session_->step();
  // Disabled while the exposure is 3, so a controller that merely stopped would leave the sky
  // bright.
  thunder->setEnabled(false);
  EXPECT_EQ(thunder->Skybox_Material->getFloat("_Exposure"), 1);
}

TEST_F(Hazards, TornadosAppearAtTheCameraOnScheduleAndNotOnceTheLevelIsWon) {
  openWith(R"([{"name": "Tornado_Spot", "position": [2, 3, -4]},
               {"name": "Tornados", "components": [{"type": "Tornados_Controller", "CameraGameobject": "Tornado_Spot",
                 "Small_Zigzag_1": "Tornado_Zigzag", "Circular_1": "Tornado_Circular", "Activate_1": true,
                 "Activate_3": true}]}])");
  auto count = [&](const char* name) {
    int n = 0;
    for (engine::SceneObject* r : world().roots())
      if (r->name() == name) ++n;
    return n;
  };
  // 295 frames, 5 short of 5 s; the 10 run next cross the mark, so the appearance is pinned to
  // within 10 frames.
  session_->run(60 * 5 - 5);
  EXPECT_EQ(count("Tornado_Circular(Clone)"), 0);
  session_->run(10);
  ASSERT_EQ(count("Tornado_Circular(Clone)"), 1);
  engine::SceneObject* spot = find("Tornado_Spot");
  engine::SceneObject* circular = world().findByName("Tornado_Circular(Clone)");
  EXPECT_LT(glm::length(circular->transform().position() - spot->transform().position()), 1e-3f);
  // It keeps following the spot.
  spot->transform().setPosition({6, 3, -4});
  session_->run(120);
  EXPECT_NEAR(circular->transform().position().x, 6, 0.01f);
  session_->run(60 * 4);  // 11 s: the first zigzag came at 10 s
  EXPECT_EQ(count("Tornado_Zigzag(Clone)"), 1);
  session_->controller()->Won_Flag = true;
  session_->run(60 * 40);
  EXPECT_EQ(count("Tornado_Zigzag(Clone)"), 0) << "the first has gone and no second came";
}

// The test itself only runs frames; the Play_Animation component added to the template carries the
// _Open trigger. The checkpoints at 30, 50, 98, 145 and 148 frames bracket the order of laces,
// locks, burst and destruction.
TEST_F(Hazards, LockBoxOpensThroughItsAnimationEventsAndGoes) {
  openWith(R"([{"template": "Lock_Box", "name": "Box", "position": [5, 2, 0],
                "components": [{"type": "Play_Animation", "Trigger_Name": "_Open"}]}])");
  engine::ObjectHandle box = find("Box")->handle();
  auto* leftLock = find("Box/Lock_Left")->getComponent<engine::Animator>();
  auto* rightLace = find("Box/Lace_Right")->getComponent<engine::Animator>();
  session_->run(30);  // 0.5 s: both laces have sprung, no lock yet
  EXPECT_EQ(rightLace->currentStateName(), "Unlocking");
  EXPECT_EQ(leftLock->currentStateName(), "Locked");
  EXPECT_EQ(world().findByName("Unlock_Sparks(Clone)"), nullptr);
  session_->run(20);  // 0.83 s
  EXPECT_NE(leftLock->currentStateName(), "Locked");
  EXPECT_NE(world().findByName("Unlock_Sparks(Clone)"), nullptr);
  session_->run(48);  // 1.63 s: the box bursts
  ASSERT_NE(world().findByName("Box_Burst(Clone)"), nullptr);
  EXPECT_TRUE(box);
  session_->run(47);  // 0.78 s after the burst
  EXPECT_TRUE(box);
  session_->run(3);
  EXPECT_FALSE(box) << "destroyed 0.8 s after the burst";
}

// The cube starts at scale 2, which none of the scaling events sets, so an event that did nothing
// would fail. For Button_Hide the scale must stay 2 while the cube goes inactive.
struct CubeEvent {
  const char* event;
  bool onChild;  // Cube_Functions_V2 on a child, acting on its parent
  engine::Vec3 scale;
  bool active;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const CubeEvent& c, std::ostream* os) { *os << c.event << (c.onChild ? " on a child" : ""); }

class CubeEvents : public PropScene, public ::testing::WithParamInterface<CubeEvent> {};

TEST_P(CubeEvents, EventSetsTheCubesScaleOrHidesIt) {
  const CubeEvent& c = GetParam();
  openWith(R"([{"name": "Cube", "scale": [2, 2, 2], "components": [{"type": "Cube_Functions"}],
                "children": [{"name": "Handle", "components": [{"type": "Cube_Functions_V2"}]}]}])");
  engine::SceneObject* cube = find("Cube");
  engine::SceneObject* target = c.onChild ? find("Cube/Handle") : cube;
  // As an animation event does: every component of the object with that method runs it.
  ASSERT_TRUE(target->sendMessage(c.event));
  EXPECT_EQ(cube->transform().localScale(), c.scale) << c.event;
  EXPECT_EQ(cube->activeSelf(), c.active) << c.event;
}

INSTANTIATE_TEST_SUITE_P(Events, CubeEvents,
                         ::testing::Values(CubeEvent{"Scale_Up", false, {5, 5, 5}, true},
                                           CubeEvent{"Scale_Down", false, {1, 1, 1}, true},
                                           CubeEvent{"Normal_Scale", false, {3, 3, 3}, true},
                                           CubeEvent{"Button_Hide", false, {2, 2, 2}, false},
                                           CubeEvent{"Scale_Up", true, {5, 5, 5}, true},
                                           CubeEvent{"Button_Hide", true, {2, 2, 2}, false}));

// Samples at 0.5, 1.5 and 2.5 s and finds 3, 5 and 1, the sizes that Normal_Scale, Scale_Up and
// Scale_Down set in the cases above.
TEST_F(Hazards, ScalingCubeTemplatePulsesThroughItsSizesOnItsClip) {
  openWith(R"([{"template": "Scaling_Cube", "name": "Cube", "position": [5, 3, 0]}])");
  engine::SceneObject* cube = find("Cube");
  session_->run(30);
  EXPECT_EQ(cube->transform().localScale().x, 3);
  session_->run(60);
  EXPECT_EQ(cube->transform().localScale().x, 5);
  session_->run(60);
  EXPECT_EQ(cube->transform().localScale().x, 1);
}

TEST_F(Hazards, HealthGaugeHidesAtFullHealthAndShowsWhatHeatLeaves) {
  nlohmann::json scene = oneBowlScene();
  // Picks the component by position, so it depends on the order of objects in oneBowlScene: a
  // reordering there would put the prefab name on something else.
  scene["objects"][1]["components"][0]["HealthGagePrefab"] = "Health_Gage";
  open("Level_1", scene);
  Level_Controller* c = session_->controller();
  // The gauge may appear some frames after the scene opens; the wait gives up after 300 frames, 5
  // s, and the check after it reports a gauge that never came.
  for (int i = 0; i < 300 && !c->Health_Gage_Clone; ++i) session_->step();
  ASSERT_TRUE(c->Health_Gage_Clone);
  auto* bar = c->Health_Gage_Clone->find("Bar/Gauge")->getComponent<engine::SkinnedMeshRenderer>();
  session_->run(2);
  EXPECT_FALSE(bar->enabled());
  // The egg manager is static, so its health can be set directly and outlives the test. The weight
  // follows the health: 99.5 gives 99.5, and -3 is clamped to 0.
  Level_Controller::_The_Egg_Manager.Current_Health = 99.5f;
  session_->run(1);
  EXPECT_TRUE(bar->enabled());
  EXPECT_FLOAT_EQ(bar->getBlendShapeWeight(0), 99.5f);
  Level_Controller::_The_Egg_Manager.Current_Health = -3;
  session_->run(1);
  EXPECT_FLOAT_EQ(bar->getBlendShapeWeight(0), 0);
  // The gauge rides on the egg.
  const engine::Vec3 egg = c->The_Egg_Clone->transform().position();
  EXPECT_LT(glm::length(c->Health_Gage_Clone->transform().position() - egg), 1e-3f);
  // Full health hides the renderer again and leaves the static manager at 100 when the test ends.
  Level_Controller::_The_Egg_Manager.Current_Health = 100;
  session_->run(1);
  EXPECT_FALSE(bar->enabled());
}

}  // namespace
}  // namespace zorvik_test
