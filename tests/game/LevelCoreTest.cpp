// Level play that the launch and path tests leave out: heat, cold and crushers on the egg,
// the end trigger, the shaft cannon, the older bowl launcher and a tap begun on the interface.
#include <cmath>
#include <memory>
#include <ostream>

#include "PropScene.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "zorvik/level/End_Point.h"
#include "zorvik/level/Fire_The_Egg.h"
#include "zorvik/level/Fire_The_Egg_V2.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

using LevelCore = PropScene;

// Runs until the first egg rests in the bowl and may be launched.
Level_Controller* restingEgg(LevelSession& s) {
  Level_Controller* c = s.controller();
  // Three things must hold together: an egg exists, the manager allows a launch and the egg no
  // longer counts as just spawned. The wait gives up after 400 steps and returns all the same, so
  // a missing egg is for the caller to notice.
  for (int i = 0;
       i < 400 && !(c->The_Egg_Clone && Level_Controller::_The_Egg_Manager.canFire() && !c->Just_Spawned);
       ++i)
    s.step();
  // These extra steps let the egg come to rest before a test measures its place or speed.
  s.run(20);
  return c;
}

struct HazardCase {
  // The object gets nothing but this name and a trigger box, so the name alone decides what it
  // does to the egg.
  const char* collider;
  double lossAfter;    // seconds of exposure until the egg is lost
  const char* effect;  // what its loss leaves behind
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const HazardCase& c, std::ostream* os) { *os << c.collider; }

class EggHazard : public PropScene, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(EggHazard, DrainsOrBreaksTheEggAndCostsOneLife) {
  const HazardCase& c = GetParam();
  // The hazard starts at x 40, clear of the egg, so the exposure begins when the test moves it and
  // not while the egg is still settling.
  openWith(std::string(R"([{"name": ")") + c.collider + R"(", "position": [40, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]}])");
  Level_Controller* level = restingEgg(*session_);
  ASSERT_TRUE(level->The_Egg_Clone);
  const int lost = level->eggsLost();
  find(c.collider)->transform().setPosition(level->The_Egg_Clone->transform().position());
  // The clock is read right after the move. The steps the trigger needs to notice the egg count
  // towards the measured time, which the tolerance of 0.1 s allows for.
  const double from = gameTime();
  // The crusher takes the egg within 0.03 s, so it has no halfway point to look at. The other two
  // get 300 steps, five of their ten seconds.
  if (c.lossAfter > 1) {
    session_->run(60 * 5);
    // Half the exposure time leaves half the health.
    EXPECT_NEAR(Level_Controller::_The_Egg_Manager.Current_Health, 50, 2) << c.collider;
    EXPECT_EQ(level->eggsLost(), lost);
  }
  while (level->eggsLost() == lost && gameTime() < from + c.lossAfter + 1) session_->step();
  // The loop above gives up one second after the expected loss, so a hazard that does nothing ends
  // up failing here instead of running on.
  EXPECT_EQ(level->eggsLost(), lost + 1) << c.collider;
  EXPECT_NEAR(gameTime() - from, c.lossAfter, 0.1) << c.collider;
  session_->run(2);
  EXPECT_NE(world().findByName(c.effect), nullptr) << c.collider;
  find(c.collider)->transform().setPosition({40, 0, 0});  // clear of the next egg
  session_->run(60 * 5);
  EXPECT_EQ(level->eggsLost(), lost + 1) << "one egg, one life";
}

INSTANTIATE_TEST_SUITE_P(Colliders, EggHazard,
                         ::testing::Values(HazardCase{"Fire_Collider", 10, "Shell_Explosion(Clone)"},
                                           HazardCase{"Snow_Collider", 10, "Egg_Breaking(Clone)"},
                                           HazardCase{"Crasher_Collider", 0.03, "Shell_Explosion(Clone)"}));

TEST_F(LevelCore, HealthComesBackInRealTimeOnceTheEggLeavesTheHeat) {
  openWith(R"([{"name": "Fire_Collider", "position": [40, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]}])");
  Level_Controller* level = restingEgg(*session_);
  engine::SceneObject* fire = find("Fire_Collider");
  fire->transform().setPosition(level->The_Egg_Clone->transform().position());
  session_->run(60 * 4);
  // Ten seconds would drain the full 100, so four seconds take 40 and leave 60.
  EXPECT_NEAR(Level_Controller::_The_Egg_Manager.Current_Health, 60, 2);
  fire->transform().setPosition({40, 0, 0});
  session_->engine().time().setTimeScale(0.5);  // recovery is in real time
  runReal(2);
  // Two real seconds are one second of game time at this scale. Recovery in real time adds 20 and
  // reaches 80; in game time it would have reached only 70.
  EXPECT_NEAR(Level_Controller::_The_Egg_Manager.Current_Health, 80, 2);
  runReal(2.2);
  // Another 2.2 s at the same rate would give 102, so the exact 100 shows that health stops at its
  // maximum.
  EXPECT_EQ(Level_Controller::_The_Egg_Manager.Current_Health, 100);
  EXPECT_EQ(level->eggsLost(), 0);
}

TEST_F(LevelCore, EndTriggerCountsTheEggOnlyAndWinsTheLevel) {
  // The prop is kinematic and free of gravity, so it stays inside the trigger once it is moved
  // there. It has a body and a collider like the egg, so only being the wrong object can keep it
  // from counting.
  openWith(std::string("[") + R"({"name": "Prop", "position": [30, 30, 0], "components": [
      {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}]},
      {"template": "End_Trigger", "name": "End", "position": [8, 3, 0]}])");
  Level_Controller* level = restingEgg(*session_);
  auto* end = find("End")->getComponent<End_Point>();
  find("Prop")->transform().setPosition({8, 3, 0});
  session_->run(3);
  EXPECT_EQ(end->reachedCount(), 0) << "a prop is not the egg";
  EXPECT_FALSE(session_->won());
  // Made kinematic, the egg stays where it is put instead of falling out of the trigger. The prop
  // is still inside, so a count of 1 means the egg alone was counted.
  level->The_Egg_Clone->setKinematic(true);
  level->The_Egg_Clone->transform().setPosition({8, 3, 0});
  session_->run(3);
  EXPECT_EQ(end->reachedCount(), 1);
  EXPECT_TRUE(session_->won());
}

// The shaft cannon tilted 30 degrees clockwise: it swallows the egg, lowers its shaft, and a
// tap shoots the egg along its barrel and raises the shaft again.
constexpr const char* kShaftCannonScene = R"js({"objects": [
  {"name": "Main Camera", "position": [0, 2.5, -15], "components": [{"type": "Follow_Active_Bowl"}]},
  {"name": "Level", "components": [{"type": "Level_Controller", "The_Egg": "The_Egg", "PlayCamera": "Main Camera"}]},
  {"name": "Group", "children": [{"name": "Bowls", "children": [{"name": "Bowl_1", "children": [
    {"name": "The_Bowl_With_Colliders", "rotation": [0, 0, -30], "children": [
      {"name": "Cannon", "components": [{"type": "Cannon_2_Controller", "LoadingShaft": "Group/Bowls/Bowl_1/The_Bowl_With_Colliders/Shaft",
        "BodyCollider": "Group/Bowls/Bowl_1/The_Bowl_With_Colliders/BodyCollider", "_CameraPoint": "Group/Bowls/Bowl_1/CameraPoint"}]},
      {"name": "Shaft"},
      {"name": "Mouth", "position": [0, 0.6, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.8, 0.8, 0.8]},
        {"type": "Load_Cannon_2_On_Trigger_Enter", "_Cannon_2_Controller": "Group/Bowls/Bowl_1/The_Bowl_With_Colliders/Cannon"}]},
      {"name": "eggSpawnPoint", "position": [0, 3, 0]},
      {"name": "BodyCollider", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [0.9, 0.3, 0.9]}]},
      {"name": "Level_Start", "components": [{"type": "Set_This_Active", "_CameraPoint": "Group/Bowls/Bowl_1/CameraPoint"}]}]},
    {"name": "CameraPoint", "position": [0, 2, -15]}]}]}]},
  {"template": "Level_Bounds", "position": [0, 5, 0]}]})js";

TEST_F(LevelCore, ShaftCannonLoadsLowersItsShaftAndFiresAlongItsBarrel) {
  open("Level_1", nlohmann::json::parse(kShaftCannonScene));
  Level_Controller* level = session_->controller();
  engine::SceneObject* body = find("Group/Bowls/Bowl_1/The_Bowl_With_Colliders");
  engine::SceneObject* shaft = find("Group/Bowls/Bowl_1/The_Bowl_With_Colliders/Shaft");
  engine::SceneObject* bodyCollider = find("Group/Bowls/Bowl_1/The_Bowl_With_Colliders/BodyCollider");
  // The egg drops from its spawn point into the mouth, and becoming a child of the cannon's body
  // is the sign that it is loaded.
  for (int i = 0; i < 300 && !(level->The_Egg_Clone && level->The_Egg_Clone->object().parent() == body); ++i)
    session_->step();
  ASSERT_EQ(level->The_Egg_Clone->object().parent(), body);
  // Ten steps let the load animation end, so the shaft is read at its lowest point.
  session_->run(10);
  EXPECT_NEAR(shaft->transform().localPosition().y, -1.5f, 1e-4f);
  EXPECT_FALSE(bodyCollider->activeSelf());
  EXPECT_TRUE(level->The_Egg_Clone->isKinematic());
  // The press falls on the next frame and the release three frames later. Six steps cover both and
  // leave little time for gravity to bend the shot before its velocity is read.
  const int down = session_->frame() + 1;
  session_->setTaps({{down, down + 3}});
  session_->run(6);
  ASSERT_FALSE(level->The_Egg_Clone->isKinematic());
  const engine::Vec3 v = level->The_Egg_Clone->velocity();
  // The force acts for one step of 0.02 s, so 7500 gives an impulse of 150, and dividing by the
  // mass gives the speed. The tolerance leaves room for a step of gravity, about 0.2.
  EXPECT_NEAR(glm::length(v), 7500 * 0.02f / level->The_Egg_Clone->mass(), 0.5f);
  // Both vectors have unit length, so a dot product above 0.99 keeps the shot within about 8
  // degrees of the barrel.
  EXPECT_GT(glm::dot(glm::normalize(v), body->transform().up()), 0.99f);
  EXPECT_GT(v.x, 0) << "tilted clockwise, it shoots to the right";
  session_->run(10);
  EXPECT_NEAR(shaft->transform().localPosition().y, 0, 1e-4f);
  EXPECT_TRUE(bodyCollider->activeSelf());
}

TEST_F(LevelCore, OlderBowlLauncherTossesOnlyFromItsActiveBowl) {
  nlohmann::json scene = oneBowlScene();
  // This counts on the third object of the scene being the group and its first child the list of
  // bowls, as the paths below spell out.
  scene["objects"][2]["children"][0]["children"].push_back(
      {{"template", "Bowl"}, {"name", "Bowl_2"}, {"position", {6, 0, 0}}});
  open("Level_1", scene);
  Level_Controller* level = restingEgg(*session_);
  // Swap the bowls' launchers for the older kind.
  for (const char* bowl :
       {"Group/Bowls/Bowl_1/The_Bowl_With_Colliders", "Group/Bowls/Bowl_2/The_Bowl_With_Colliders"}) {
    engine::SceneObject* b = find(bowl);
    // The newer launcher is switched off before the older one is added, so a single tap cannot be
    // answered by both.
    b->getComponent<Fire_The_Egg_V2>()->setEnabled(false);
    b->addComponent<Fire_The_Egg>();
  }
  session_->run(2);
  // The second bowl's launcher knows its own number, which is not that of the bowl holding the
  // egg, so the tap below must leave it idle.
  EXPECT_EQ(
      find("Group/Bowls/Bowl_2/The_Bowl_With_Colliders")->getComponent<Fire_The_Egg>()->Local_Bowl_Number, 2);
  const int down = session_->frame() + 1;
  session_->setTaps({{down, down + 3}});
  float vy = 0;
  // The loop stops at the first step in which the egg clearly rises, before gravity has slowed it.
  // Eight steps are enough for the press, the release and the toss.
  for (int i = 0; i < 8 && vy < 1; ++i) {
    session_->step();
    vy = level->The_Egg_Clone->velocity().y;
  }
  // One toss only: the force of one step, less a step of gravity.
  EXPECT_NEAR(vy, 5500 * 0.02f / level->The_Egg_Clone->mass() - 9.81f * 0.02f, 0.35f);
}

// The launch gesture must begin on the play field: a press on a panel that the release
// leaves is no launch.
class TapOverInterface : public PropScene, public ::testing::WithParamInterface<bool> {};

TEST_P(TapOverInterface, APressThatStartsOnAPanelLaunchesNothing) {
  const bool startsOnPanel = GetParam();
  openWith("[]");
  // Level sessions that bring their own interface system use it; others get one here.
  if (!world().service<engine::ui::EventSystem>()) {
    auto& ui = session_->engine().addSystem(std::make_unique<engine::ui::UiSystem>(world(), nullptr));
    ui.setScreenSize({540, 960});
  }
  engine::SceneObject& canvasObject = world().createObject("Canvas");
  canvasObject.addComponent<engine::ui::Canvas>();
  engine::SceneObject& panel = world().createObject("Panel", &canvasObject);
  auto& rt = panel.addComponent<engine::ui::RectTransform>();
  // Anchors from corner to corner stretch the panel over the whole canvas, so where the tap lands
  // does not matter.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  panel.addComponent<engine::ui::Image>();
  // In the other case the panel stays inactive from the start. The same tap must then launch the
  // egg, which shows that it was the panel that held it back.
  panel.setActive(startsOnPanel);
  Level_Controller* level = restingEgg(*session_);
  const engine::Vec3 at = level->The_Egg_Clone->transform().position();
  const int down = session_->frame() + 1;
  session_->setTaps({{down, down + 3}});
  // Two steps take in the press, due on the next frame, but not the release three frames after it,
  // so the panel goes away in between.
  session_->run(2);
  panel.setActive(false);  // gone before the release
  session_->run(30);
  const float rose = level->The_Egg_Clone->transform().position().y - at.y;
  if (startsOnPanel)
    EXPECT_LT(std::abs(rose), 0.05f);
  else
    EXPECT_GT(rose, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Starts, TapOverInterface, ::testing::Values(true, false));

}  // namespace
}  // namespace zorvik_test
