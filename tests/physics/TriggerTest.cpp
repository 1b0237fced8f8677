#include <gtest/gtest.h>
#include <ostream>

#include <functional>

#include "physics/PhysicsFixture.h"
#include "physics/Recorder.h"

namespace {

using namespace engine;
using zorvik_test::PhysicsFixture;
using zorvik_test::Recorder;

// The scripted pass: a 0.2 box crosses a unit trigger box at the origin, 0.1 per step,
// placed at x = −1.55 + 0.1·k before step k. The boxes overlap while |x| < 0.6, i.e. at
// k = 10 … 21: enter after step 10, stay after steps 11 … 21, exit after step 22.
constexpr int kEnter = 10, kLastInside = 21, kExit = 22, kSteps = 26;
float passX(int k) { return -1.55f + 0.1f * static_cast<float>(k); }

struct MoverCase {
  const char* name;
  std::function<void(SceneObject&)> setUp;  // turns the 0.2 box into the kind of mover
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class TriggerPass : public ::testing::TestWithParam<MoverCase> {};

TEST_P(TriggerPass, EnterStayExitExactToTheStep) {
  PhysicsFixture fx;
  auto& trigger = fx.box("Fire_Collider", {0, 0, 0}, {1, 1, 1}, true);
  auto& onTrigger = trigger.addComponent<Recorder>();
  auto& disabled = trigger.addComponent<Recorder>();
  disabled.setEnabled(false);
  auto& mover = fx.box("The_Egg(Clone)", {passX(0), 0, 0}, {0.2f, 0.2f, 0.2f});
  GetParam().setUp(mover);
  auto& onMover = mover.addComponent<Recorder>();

  const std::int64_t base = fx.physics->stepCount();
  for (int k = 0; k < kSteps; ++k) {
    mover.transform().setPosition({passX(k), 0, 0});
    fx.steps(1);
  }
  for (Recorder* r : {&onTrigger, &disabled, &onMover}) {
    SCOPED_TRACE(r == &onMover ? "mover" : r == &disabled ? "disabled component" : "trigger");
    EXPECT_EQ(r->count('E'), 1);
    EXPECT_EQ(r->count('S'), kLastInside - kEnter);
    EXPECT_EQ(r->count('X'), 1);
    EXPECT_EQ(r->firstStep('E') - base, kEnter + 1);  // step k is the (k+1)-th since base
    EXPECT_EQ(r->firstStep('S') - base, kEnter + 2);
    EXPECT_EQ(r->firstStep('X') - base, kExit + 1);
    EXPECT_EQ(r->count('C'), 0) << "triggers make no solid contacts";
  }
  EXPECT_EQ(onTrigger.entries.front().other, "The_Egg(Clone)");
  EXPECT_EQ(onMover.entries.front().other, "Fire_Collider");
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerPass,
    ::testing::Values(
        MoverCase{"StaticMovedByTransform", [](SceneObject&) {}},
        MoverCase{"KinematicBody", [](SceneObject& o) { o.addComponent<RigidBody>().setKinematic(true); }},
        MoverCase{"DynamicBody", [](SceneObject& o) { o.addComponent<RigidBody>().setUseGravity(false); }},
        MoverCase{"OtherTrigger", [](SceneObject& o) { o.getComponent<BoxCollider>()->setTrigger(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, StaticOverlapCountsFromTheFirstStep) {
  PhysicsFixture fx;
  auto& trigger = fx.box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& r = trigger.addComponent<Recorder>();
  fx.box("Wall", {0.5f, 0, 0}, {1, 1, 1});
  fx.steps(3);
  EXPECT_EQ(r.count('E'), 1);
  EXPECT_EQ(r.count('S'), 2);
  EXPECT_EQ(r.entries.front().other, "Wall");
}

// A trigger carried along with colliders (a bowl's trigger and its walls) keeps its overlap
// with them without retesting, yet still sees what it meets on the way and a collider that
// moves away from it on the carrier.
TEST(Trigger, CarriedWithItsNeighboursItStillSeesEveryChange) {
  PhysicsFixture fx;
  auto& carrier = fx.world().createObject("Carrier");
  auto& trigger = fx.box("Bowl_Trigger", {0, 0, 0}, {1, 1, 1}, true);
  trigger.setParent(&carrier);
  auto& r = trigger.addComponent<Recorder>();
  auto& wall = fx.box("Wall", {0.6f, 0, 0}, {0.4f, 1, 1});  // overlaps the trigger's right side
  wall.setParent(&carrier);
  fx.box("Post", {3, 0, 0}, {0.2f, 2, 2});
  auto countWith = [&](char kind, const std::string& other) {
    int n = 0;
    for (const auto& e : r.entries) n += e.kind == kind && e.other == other;
    return n;
  };
  // Carried 0.1 a step towards the post: the trigger's right edge (0.5) reaches the post's
  // left edge (2.9) after 25 steps of carrying, and its left edge leaves the post's right
  // edge (3.1) after 36.
  for (int k = 1; k <= 40; ++k) {
    carrier.transform().setPosition({0.1f * static_cast<float>(k), 0, 0});
    fx.steps(1);
  }
  EXPECT_EQ(countWith('E', "Wall"), 1);
  EXPECT_EQ(countWith('S', "Wall"), 39);
  EXPECT_EQ(countWith('X', "Wall"), 0);
  EXPECT_EQ(countWith('E', "Post"), 1);
  EXPECT_EQ(countWith('X', "Post"), 1);
  EXPECT_GE(countWith('S', "Post"), 8);
  // The wall slides off the trigger on the carrier: an exit, though both keep moving.
  wall.transform().setLocalPosition({2, 0, 0});
  carrier.transform().setPosition({4.1f, 0, 0});
  fx.steps(1);
  EXPECT_EQ(countWith('X', "Wall"), 1);
}

struct InsideFixture {
  PhysicsFixture fx;
  SceneObject* trigger;
  SceneObject* egg;
  Recorder* r;
  InsideFixture() {
    trigger = &fx.box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    r = &trigger->addComponent<Recorder>();
    egg = &fx.ball("The_Egg(Clone)", {0, 0, 0}, 0.25f);
    egg->getComponent<RigidBody>()->setUseGravity(false);
    fx.steps(2);
  }
};

TEST(Trigger, DestroyingTheObjectInsideRaisesNoExit) {
  InsideFixture s;
  s.fx.world().destroy(*s.egg);
  s.fx.steps(5);
  EXPECT_EQ(s.r->count('E'), 1);
  EXPECT_EQ(s.r->count('X'), 0);
  // The object goes at the end of the frame, so that frame's step still saw it inside.
  EXPECT_EQ(s.r->count('S'), 2) << "stays end with the object";
}

TEST(Trigger, DeactivatingRaisesNoExitAndComingBackIsANewEnter) {
  InsideFixture s;
  s.egg->setActive(false);
  s.fx.steps(3);
  EXPECT_EQ(s.r->count('X'), 0);
  const int stays = s.r->count('S');
  s.fx.steps(2);
  EXPECT_EQ(s.r->count('S'), stays);
  s.egg->setActive(true);
  s.fx.steps(1);
  EXPECT_EQ(s.r->count('E'), 2);
  EXPECT_EQ(s.r->count('X'), 0);
}

TEST(Trigger, DisablingTheTriggerColliderRaisesNoExit) {
  InsideFixture s;
  s.trigger->getComponent<BoxCollider>()->setEnabled(false);
  s.fx.steps(3);
  EXPECT_EQ(s.r->count('X'), 0);
  EXPECT_EQ(s.r->count('E'), 1);
}

TEST(Trigger, KinematicSwitchAndTeleportInsideRaiseNoSecondEnter) {
  InsideFixture s;
  auto* rb = s.egg->getComponent<RigidBody>();
  rb->setKinematic(true);
  s.fx.steps(2);
  rb->setKinematic(false);
  s.fx.steps(2);
  s.egg->transform().setPosition({0.5f, 0.3f, 0});  // still inside
  s.fx.steps(2);
  EXPECT_EQ(s.r->count('E'), 1);
  EXPECT_EQ(s.r->count('X'), 0);
  EXPECT_EQ(s.r->count('S'), 1 + 6);
  s.egg->transform().setPosition({10, 0, 0});  // teleported out: that is an exit
  s.fx.steps(1);
  EXPECT_EQ(s.r->count('X'), 1);
}

TEST(Trigger, TriggerOnAFallingBodyFollowsIt) {
  // A trigger child of a dynamic body moves with the body, and its overlaps are tested
  // where the body is after the step.
  PhysicsFixture fx;
  auto& egg = fx.ball("The_Egg(Clone)", {0, 5, 0});
  auto& sensor = fx.box("Sensor", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, true, &egg);
  auto& r = sensor.addComponent<Recorder>();
  auto& eggLog = egg.addComponent<Recorder>();
  fx.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  fx.steps(150);
  EXPECT_EQ(r.count('E'), 0) << "its own body is not an overlap";
  auto& zone = fx.box("Snow_Collider", {0, 0.5f, 0}, {3, 3, 3}, true);
  zone.addComponent<Recorder>();
  fx.steps(1);
  EXPECT_EQ(r.count('E'), 1);
  EXPECT_EQ(r.entries.front().other, "Snow_Collider");
  EXPECT_GE(eggLog.count('E'), 1) << "the body's object hears its child's trigger and its own collider";
}

// A trigger that switches the entering object off, as the disable-on-enter helpers do.
class Disabler : public Component {
  ZK_COMPONENT(Disabler)
 public:
  void onTriggerEnter(Collider& other) override { other.object().setActive(false); }
};

TEST(Trigger, CallbacksMayDestroyAndDeactivateSafely) {
  PhysicsFixture fx;
  auto& zone = fx.box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone.addComponent<Disabler>();
  auto& log = zone.addComponent<Recorder>();
  auto& egg = fx.ball("The_Egg(Clone)", {0, 0, 0}, 0.25f);
  auto& eggLog = egg.addComponent<Recorder>();
  fx.steps(3);
  EXPECT_FALSE(egg.activeSelf());
  EXPECT_EQ(log.count('E'), 1);
  EXPECT_EQ(eggLog.count('E'), 0) << "switched off before its turn came";
  EXPECT_EQ(log.count('X'), 0);
}

}  // namespace
