// The small trigger helpers: delayed animation triggers whose animator may be missing or
// gone, named enablers, self-destruction on a named hit, timed disabling, effects that run
// on while the game is stopped, and shader re-linking.
#include <ostream>
#include <vector>

#include "PropScene.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "zorvik/level/Circle_Rotator.h"
#include "zorvik/level/Circular_Motion_Controller.h"

namespace zorvik_test {
namespace {

using TriggerHelpers = PropScene;

// A lock (the shipped "Lock" animator) and a trigger that opens it 0.5 s after the egg enters.
std::string lockScene(const char* animatorField) {
  // The result is a whole JSON array with the egg as its first object. animatorField is pasted
  // directly behind the 0.5 inside the trigger component, so it must be empty or begin with a
  // comma.
  return std::string("[") + kStandInEgg + R"js(,
    {"name": "Lock", "position": [0, 20, 0], "components": [{"type": "Animator", "controller": "Lock"}],
     "children": [{"name": "Shackle"}]},
    {"name": "Gate", "position": [6, 3, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
      {"type": "Activate_Animation_On_Trigger_Enter", "Animator_Trigger_Name": "_unLocked",
       "timeOutBeforeStart": 0.5)js" +
         animatorField + "}]}]";
}

TEST_F(TriggerHelpers, AnimationTriggerIsSetAfterTheDelay) {
  openWith(lockScene(R"(, "_Animator": "Lock")"));
  auto* lock = find("Lock")->getComponent<engine::Animator>();
  // Placing the egg at the Gate's own position is what makes it enter the trigger.
  find("The_Egg(Clone)")->transform().setPosition({6, 3, 0});
  // 60 steps make a second, so 25 are about 0.42 s, still inside the 0.5 s delay; the next 10
  // bring it to about 0.58 s, just past it.
  session_->run(25);
  EXPECT_EQ(lock->currentStateName(), "Locked");
  session_->run(10);
  EXPECT_EQ(lock->currentStateName(), "Unlocking");
}

TEST_F(TriggerHelpers, AnimationTriggerWithoutAnimatorOrWithOneGoneMeanwhileIsReportedNotUsed) {
  for (bool assigned : {false, true}) {
    openWith(lockScene(assigned ? R"(, "_Animator": "Lock")" : ""));
    // Capture starts once the scene is open, so messages from loading it are not counted.
    engine::log::startCapture();
    find("The_Egg(Clone)")->transform().setPosition({6, 3, 0});
    // Lets the entry register and the delay begin, so that the Lock is destroyed while the call is
    // pending and not before it was made.
    session_->run(5);
    if (assigned) world().destroy(*find("Lock"));
    // 45 steps in all are 0.75 s, well past the 0.5 s delay.
    session_->run(40);  // the delayed call finds nothing and says so
    int reports = 0;
    for (const auto& e : engine::log::stopCapture())
      if (e.message.find("Animater " + std::string(assigned ? "Lock" : "") +
                         " is not assigned or destroyed") != std::string::npos)
        ++reports;
    // Exactly one report is wanted in both rounds. A destroyed animator is still reported by its
    // name, "Lock"; one never assigned leaves the name empty, so the searched text then has two
    // spaces in a row.
    EXPECT_EQ(reports, 1) << (assigned ? "destroyed during the delay" : "never assigned");
  }
}

// One row of the table: type is the helper put on the Gate, and field is the key under which that
// helper is given the object to act on, here always "Fan".
struct EnablerCase {
  const char* type;
  const char* field;
  const char* target;  // the component type it enables
  const char* enterer;
  bool enables;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const EnablerCase& c, std::ostream* os) { *os << c.type << " " << c.enterer; }

class NamedEnabler : public PropScene, public ::testing::WithParamInterface<EnablerCase> {};

TEST_P(NamedEnabler, EnablesItsMotionOnlyForTheNamedCollider) {
  const EnablerCase& c = GetParam();
  // The entering body is the same in every row apart from its name, so only the name can make the
  // difference. It is kinematic and without gravity, so it stays where the test puts it, and it
  // starts far from the Gate.
  openWith(std::string(R"js([{"name": ")js") + c.enterer + R"js(", "position": [30, 30, 0], "components": [
      {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}]},
    {"name": "Fan", "position": [0, 20, 0], "components": [{"type": ")js" +
           c.target + R"js(", "enabled": false}]},
    {"name": "Gate", "position": [6, 3, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
      {"type": ")js" +
           c.type + R"js(", ")js" + c.field + R"js(": "Fan"}]}])js");
  // Looked up by type name because the component differs from row to row; the null check stops the
  // test before the pointer is used.
  engine::Component* motion = find("Fan")->getComponent(c.target);
  ASSERT_NE(motion, nullptr);
  // The motion starts disabled in the scene and must still be so after a few steps, or the later
  // check would prove nothing about the entry.
  session_->run(3);
  EXPECT_FALSE(motion->enabled());
  find(c.enterer)->transform().setPosition({6, 3, 0});
  session_->run(3);
  EXPECT_EQ(motion->enabled(), c.enables) << c.type << " entered by " << c.enterer;
}

// Each helper appears twice, once with the egg's name and once with another, so both the enabling
// and the refusal are covered.
INSTANTIATE_TEST_SUITE_P(
    Enablers, NamedEnabler,
    ::testing::Values(EnablerCase{"Enable_Circle_Rotator_On_Trigger_Enter", "_Circle_Rotator",
                                  "Circle_Rotator", "The_Egg(Clone)", true},
                      EnablerCase{"Enable_Circle_Rotator_On_Trigger_Enter", "_Circle_Rotator",
                                  "Circle_Rotator", "Some_Prop", false},
                      EnablerCase{"Enable_Circular_Motion_Controller_On_Trigger_Enter",
                                  "_Circular_Motion_Controller", "Circular_Motion_Controller",
                                  "The_Egg(Clone)", true},
                      EnablerCase{"Enable_Circular_Motion_Controller_On_Trigger_Enter",
                                  "_Circular_Motion_Controller", "Circular_Motion_Controller", "Some_Prop",
                                  false}));

TEST_F(TriggerHelpers, DestroysItselfOnlyWhenTheNamedColliderHitsIt) {
  openWith(R"js([{"name": "Blower_Collider", "position": [30, 30, 0], "components": [
      {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}]},
    {"name": "Other", "position": [-30, 30, 0], "components": [
      {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}]},
    {"name": "Leaf", "position": [6, 3, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
      {"type": "destroySelfOnColliderHit"}]}])js");
  // A handle, not a pointer, because the object is expected to be destroyed: the handle then tests
  // false, where a raw pointer would dangle.
  engine::ObjectHandle leaf = find("Leaf")->handle();
  // The wrong name goes first; the Leaf has to survive it for the second hit to mean anything.
  find("Other")->transform().setPosition({6, 3, 0});
  session_->run(3);
  EXPECT_TRUE(leaf);
  // "Other" still sits at height 3, so this body goes 0.2 higher to keep the two centres apart. It
  // remains inside the box, which reaches 0.5 above its centre.
  find("Blower_Collider")->transform().setPosition({6, 3.2f, 0});
  session_->run(3);
  EXPECT_FALSE(leaf);
}

TEST_F(TriggerHelpers, DisablesItsObjectAfterTheSecondsOfGameTime) {
  openWith(R"([{"name": "Hint", "components": [{"type": "Disable_Object_In_Seconds", "Seconds": 1}]}])");
  session_->engine().time().setTimeScale(0.5);
  engine::SceneObject* hint = find("Hint");
  // At half speed 110 steps are 110 / 60 * 0.5, about 0.92 s of game time, and the 15 that follow
  // make it about 1.04 s. A count in real time would have disabled the object after 60 steps.
  session_->run(110);  // under 1 s of game time
  EXPECT_TRUE(hint->activeSelf());
  session_->run(15);
  EXPECT_FALSE(hint->activeSelf());
}

// The table fixes where the extra time applies: at scales 0 and 0.3 it is added, at 0.5 and 1 it
// is not.
struct EffectCase {
  double scale;
  bool extraRealTime;  // advanced by real time besides its own update
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << "x" << c.scale << (c.extraRealTime ? " with real time" : "");
}

class SlowMotionEffect : public PropScene, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SlowMotionEffect, KeepsMovingInRealTimeWhileTheGameIsSlowedOrStopped) {
  const EffectCase& c = GetParam();
  openWith(R"([{"name": "Sparks", "position": [0, 10, 0], "components": [
      {"type": "ParticleSystem", "rateOverTime": 20, "startLifetime": [100, 100], "startSpeed": [0, 0]},
      {"type": "ParticleSystem_TimeIndependence"}],
    "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "rateOverTime": 20,
      "startLifetime": [100, 100], "startSpeed": [0, 0]}]}]}])");
  session_->run(1);
  session_->engine().time().setTimeScale(c.scale);
  auto* sparks = find("Sparks")->getComponent<engine::ParticleSystem>();
  auto* smoke = find("Sparks/Smoke")->getComponent<engine::ParticleSystem>();
  // Both baselines are taken after the scale was changed, so the step run at normal speed does not
  // enter the differences.
  const float t0 = sparks->playTime(), s0 = smoke->playTime();
  session_->run(60);
  // Its own update adds the scaled time; the helper the real time.
  const double expected = c.scale + (c.extraRealTime ? 1.0 : 0.0);
  // The 60 steps are one real second. Scale 0.3 gives 0.3 + 1.0 = 1.3 s of play time, scale 0
  // gives 1.0 s from the helper alone, and scale 0.5 gives just its own 0.5 s.
  EXPECT_NEAR(sparks->playTime() - t0, expected, 0.05) << "time scale " << c.scale;
  // The Smoke object has no helper of its own, so the one on its parent must advance it too, and
  // by the same amount.
  EXPECT_NEAR(smoke->playTime() - s0, expected, 0.05) << "the child too";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SlowMotionEffect,
                         ::testing::Values(EffectCase{0, true}, EffectCase{0.3, true}, EffectCase{0.5, false},
                                           EffectCase{1, false}));

TEST_F(TriggerHelpers, ReAppliedShadersStayAndAShaderNoNameFindsIsKept) {
  openWith(
      R"([{"name": "Prop", "components": [{"type": "MeshRenderer", "material": {"name": "Glow", "shader": "Unlit"}},
      {"type": "ReApplyShaders"}], "children": [{"name": "Part", "components": [{"type": "MeshRenderer",
      "material": {"name": "Odd", "shader": "Lit"}}]}]}])");
  auto* own = find("Prop")->getComponent<engine::MeshRenderer>();
  auto* part = find("Prop/Part")->getComponent<engine::MeshRenderer>();
  // A shader value that no name stands for: its lookup fails before the first frame starts it.
  const auto odd = static_cast<engine::Material::Shader>(9);
  // Set after loading, since the scene text gives shaders by name and this value has none; it must
  // be in place before the first step.
  part->sharedMaterial()->setShader(odd);
  session_->run(1);
  // "Unlit" can be looked up by name, so re-applying it ends with the same shader.
  EXPECT_EQ(own->sharedMaterial()->shader(), engine::Material::Shader::Unlit);
  // When the lookup fails, the material keeps the value it had instead of falling back to another
  // shader.
  EXPECT_EQ(part->sharedMaterial()->shader(), odd);
}

}  // namespace
}  // namespace zorvik_test
