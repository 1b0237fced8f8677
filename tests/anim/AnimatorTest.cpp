/*
 * Drives Animator with small JSON controllers and checks its states, curves, events and log
 * messages, then loads the shipped animation files. The fixture builds an object with a child
 * "Jaw", which most of the curves move. Time is stepped in two ways: engine frames of 0.02 s,
 * where enabling and time scale matter, or direct calls to advance, where exact times matter.
 * Tests that expect messages capture the log and mute stderr meanwhile.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/EngineFixture.h"
#include "engine/anim/AnimatedPropertyTarget.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/log/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::Animator;
using engine::Vec3;
using nlohmann::json;

// A jaw that slides 10 units in 1 s when closing, and back when opening; "_Trigger"
// toggles, as the crusher needs. Closing fires "Clamp" at 0.5 s.
const char* kCrusher = R"({
  "type": "controller",
  "parameters": [{"name": "_Trigger", "type": "trigger"}, {"name": "isPressed", "type": "bool"},
                 {"name": "stage", "type": "int"}, {"name": "heat", "type": "float"}],
  "defaultState": "Open",
  "clips": [
    {"name": "Close", "curves": [{"path": "Jaw", "property": "localPosition",
                                   "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}],
     "events": [{"time": 0.5, "function": "Clamp"}]},
    {"name": "Open", "curves": [{"path": "Jaw", "property": "localPosition", "keys": [[0, [0, 0, 0]]]}]},
    {"name": "Pressed", "curves": [{"path": "", "property": "localScale.y", "keys": [[0, 0.5]]}]}
  ],
  "states": [
    {"name": "Open", "clip": "Open"},
    {"name": "Closed", "clip": "Close"},
    {"name": "Pressed", "clip": "Pressed"},
    {"name": "Broken"}
  ],
  "transitions": [
    {"from": "Any", "to": "Broken", "conditions": [{"parameter": "stage", "mode": "equals", "value": 3}]},
    {"from": "Open", "to": "Closed", "conditions": [{"parameter": "_Trigger"}]},
    {"from": "Closed", "to": "Open", "conditions": [{"parameter": "_Trigger"}]},
    {"from": "Open", "to": "Pressed", "conditions": [{"parameter": "isPressed"}]},
    {"from": "Pressed", "to": "Open", "conditions": [{"parameter": "isPressed", "mode": "ifNot"}]}
  ]
})";

// Receiver for the "Clamp" animation event. It counts the calls, so a test can tell one firing
// from several.
class Crusher : public engine::Component {
  ZK_COMPONENT(Crusher)
 public:
  int clamps = 0;
  void Clamp() { ++clamps; }
};

// Each test gets a fresh engine, world and library, so no state or pending trigger carries over
// from one to the next.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // Events name their method as text, so Clamp is registered under the name that the clips use.
    fx.engine->registry().add<Crusher>().method("Clamp", &Crusher::Clamp);
    engine::registerAnimComponents(fx.engine->registry());
  }
  // Creates the "Jaw" child before the controller is set, so the curve paths have an object to
  // find. The controller goes through the library's own parser, as JSON under the name "Test".
  // `outObject` is filled only for callers that need the object itself.
  Animator& makeAnimator(const char* controllerJson, engine::SceneObject** outObject = nullptr) {
    auto& o = fx.world().createObject("Crusher_1");
    fx.world().createObject("Jaw", &o);
    auto& a = o.addComponent<Animator>();
    a.setController(library.addController("Test", json::parse(controllerJson)));
    if (outObject) *outObject = &o;
    return a;
  }
  // Local x is the axis that the "Close" clip moves. The child must exist, since the result of
  // find is used unchecked.
  float jawX(engine::SceneObject& o) { return o.find("Jaw")->transform().localPosition().x; }

  zorvik_test::EngineFixture fx{0.02};  // 50 frames a second: round frame times
  // The folder does not exist, so controllers in these tests come from addController and not from
  // disk. This member has to stay below fx, which its initializer uses.
  engine::AnimationLibrary& library =
      fx.engine->addSystem(std::make_unique<engine::AnimationLibrary>(*fx.engine, "/nonexistent"));
};

TEST_F(AnimatorTest, TriggerTogglesStatesAndIsConsumed) {
  Animator& a = makeAnimator(kCrusher);
  fx.engine->runFrame();
  EXPECT_TRUE(a.isInState("Open"));
  a.setTrigger("_Trigger");
  fx.engine->runFrame();
  EXPECT_EQ(a.currentStateName(), "Closed");
  EXPECT_FALSE(a.getBool("_Trigger"));  // consumed by the transition
  // Five frames with no new trigger: if the first one were still set, the transition from Closed
  // back to Open would fire here.
  fx.engine->runFrames(5);
  EXPECT_TRUE(a.isInState("Closed"));
  a.setTrigger("_Trigger");
  fx.engine->runFrame();
  EXPECT_TRUE(a.isInState("Open"));
}

TEST_F(AnimatorTest, BoolSelectsAStateWhileItHolds) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(kCrusher, &o);
  a.setBool("isPressed", true);
  fx.engine->runFrame();
  EXPECT_TRUE(a.isInState("Pressed"));
  // The "Pressed" clip has a single key at time 0, so its value of 0.5 applies from the first
  // frame in the state.
  EXPECT_FLOAT_EQ(o->transform().localScale().y, 0.5f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);  // one axis only
  fx.engine->runFrames(3);
  EXPECT_TRUE(a.isInState("Pressed"));
  // The way back uses mode "ifNot", so clearing the bool is enough to leave the state.
  a.setBool("isPressed", false);
  fx.engine->runFrame();
  EXPECT_TRUE(a.isInState("Open"));
}

TEST_F(AnimatorTest, AnyStateTransitionOnAnInteger) {
  Animator& a = makeAnimator(kCrusher);
  a.setTrigger("_Trigger");
  a.advance(0.1);
  // 2 fails the "equals 3" condition, so the animator stays in Closed; 3 then leads to Broken from
  // Closed, although the transition names "Any" as its source.
  a.setInteger("stage", 2);
  a.advance(0.1);
  EXPECT_TRUE(a.isInState("Closed"));
  a.setInteger("stage", 3);
  a.advance(0.1);
  EXPECT_TRUE(a.isInState("Broken"));
  a.advance(0.1);  // no transition back into itself
  EXPECT_TRUE(a.isInState("Broken"));
  // The step that entered Broken left its time at 0, so only the last 0.1 s counts: 0.1 / 1 = 0.1.
  EXPECT_NEAR(a.normalizedTime(), 0.1, 1e-9);  // a state without clip lasts one second
}

TEST_F(AnimatorTest, PositionKeysAreInterpolatedAtTheStateTime) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(kCrusher, &o);
  // Gives the "Clamp" event a receiver, since the steps below pass its time of 0.5 s.
  o->addComponent<Crusher>();
  a.setTrigger("_Trigger");
  a.advance(0);  // enters "Closed" at time 0
  struct Case {
    double step, x;
  };
  // The steps add up to 0.25, 0.75, 0.875 and 1.875 s. At 10 units a second the first three give
  // 2.5, 7.5 and 8.75; the last is past the 1 s clip and stays at 10.
  for (const Case c : {Case{0.25, 2.5}, Case{0.5, 7.5}, Case{0.125, 8.75}, Case{1.0, 10.0}}) {
    a.advance(c.step);
    EXPECT_NEAR(jawX(*o), c.x, 1e-4) << "at " << a.stateTime();
  }
  EXPECT_GT(a.normalizedTime(), 1.0);  // the clip does not loop: it holds its end
}

TEST_F(AnimatorTest, FrameTimeDrivesTheClipAndEventsCallMethods) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(kCrusher, &o);
  auto& crusher = o->addComponent<Crusher>();
  fx.engine->runFrame();  // first frame: no time passes
  a.setTrigger("_Trigger");
  fx.engine->runFrame();     // enters Closed
  fx.engine->runFrames(10);  // 0.2 s
  // 10 frames of 0.02 s are 0.2 s, and 0.2 × 10 units is 2. The frame that entered Closed added no
  // time.
  EXPECT_NEAR(jawX(*o), 2.0, 1e-4);
  EXPECT_EQ(crusher.clamps, 0);
  fx.engine->runFrames(15);  // 0.5 s: the event is due in this frame
  EXPECT_EQ(crusher.clamps, 1);
  // 75 frames in all are 1.5 s, past the end of the clip. Holding the last pose must not fire the
  // event again.
  fx.engine->runFrames(50);
  EXPECT_EQ(crusher.clamps, 1);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndState) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(kCrusher, &o);
  a.setTrigger("_Trigger");
  // The first frame enters Closed with no time passing; the other ten move the jaw for 0.2 s, so
  // it is stopped midway, at about x = 2.
  fx.engine->runFrames(11);
  const float x = jawX(*o);
  a.setEnabled(false);
  // This trigger stays pending while the animator is disabled and is taken by the first frame
  // after it is enabled, which leads to Open.
  a.setTrigger("_Trigger");
  fx.engine->runFrames(20);
  EXPECT_EQ(jawX(*o), x);
  EXPECT_TRUE(a.isInState("Closed"));
  a.setEnabled(true);
  fx.engine->runFrame();
  EXPECT_TRUE(a.isInState("Open"));
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsStopped) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(kCrusher, &o);
  a.setTrigger("_Trigger");
  fx.engine->runFrames(2);
  fx.engine->time().setTimeScale(0);
  fx.engine->runFrames(10);
  EXPECT_NEAR(jawX(*o), 0.2, 1e-4);  // only the frame before the stop counted
  // Ten frames of unscaled time add 0.2 s although the time scale is still 0, which moves the jaw
  // on from 0.2 to 2.2.
  a.unscaledTime = true;
  fx.engine->runFrames(10);
  EXPECT_NEAR(jawX(*o), 2.2, 1e-4);
}

// One lap turns the jaw by 360 degrees in 1 s and hides it for the second half, so angle and
// active state together show the place in the lap. The exit time of 2.5 falls halfway through the
// third lap, so it can be reached only if time keeps counting across wraps.
const char* kLooping = R"({
  "type": "controller",
  "states": [{"name": "Spin", "clip": "Spin"}, {"name": "Done"}],
  "clips": [{"name": "Spin", "loop": true, "length": 1,
             "curves": [{"path": "Jaw", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 360]]},
                        {"path": "Jaw", "property": "active", "keys": [[0, true], [0.5, false]]}],
             "events": [{"time": 0, "function": "Clamp"}]}],
  "transitions": [{"from": "Spin", "to": "Done", "exitTime": 2.5}]
})";

TEST_F(AnimatorTest, LoopsWrapFireEventsEachLapAndLeaveOnExitTime) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(kLooping, &o);
  auto& crusher = o->addComponent<Crusher>();
  engine::SceneObject* jaw = o->find("Jaw");
  a.advance(0.25);  // the event at 0 fires on entry
  EXPECT_EQ(crusher.clamps, 1);
  EXPECT_NEAR(jaw->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(jaw->activeSelf());
  a.advance(0.5);  // 0.75: past the step to false
  EXPECT_FALSE(jaw->activeSelf());
  a.advance(0.5);  // 1.25: wrapped, the lap's event fired
  EXPECT_EQ(crusher.clamps, 2);
  EXPECT_TRUE(jaw->activeSelf());
  // 1.25 wraps to 0.25, a quarter of the lap, so the angle is 90 degrees again.
  EXPECT_NEAR(jaw->transform().localEulerAngles().y, 90, 1e-3);
  a.advance(1.0);  // 2.25
  // The third lap began at 2.0, which makes three firings: at 0, 1 and 2.
  EXPECT_EQ(crusher.clamps, 3);
  EXPECT_TRUE(a.isInState("Spin"));
  a.advance(0.25);  // 2.5: exit time reached
  EXPECT_TRUE(a.isInState("Done"));
}

// What a renderer component offers: material values and blend-shape weights.
class FakeMesh : public engine::Component, public engine::AnimatedPropertyTarget {
  ZK_COMPONENT(FakeMesh)
 public:
  std::map<std::string, float> floats;
  std::map<std::string, engine::Color> colors;
  bool setAnimatedFloat(std::string_view property, float value) override {
    // Returning false refuses the property; the test expects the animator to report that.
    if (property == "material._Missing") return false;
    floats[std::string(property)] = value;
    return true;
  }
  bool setAnimatedColor(std::string_view property, const engine::Color& value) override {
    colors[std::string(property)] = value;
    return true;
  }
};

TEST_F(AnimatorTest, RendererPropertiesGoThroughTheTargetInterface) {
  engine::SceneObject* o = nullptr;
  // The curves mix the accepted key forms on purpose: a colour as a hex string or an array, and a
  // key as a pair or as an object with time and value.
  Animator& a = makeAnimator(R"({
    "type": "controller",
    "states": [{"name": "Glow", "clip": "Glow"}],
    "clips": [{"name": "Glow", "curves": [
      {"path": "Jaw", "property": "material._Color", "keys": [[0, "#000000"], [2, [1, 0.5, 0, 1]]]},
      {"path": "Jaw", "property": "blendShape.0", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 100}]},
      {"path": "Jaw", "property": "material._Missing", "keys": [[0, 1]]}]}]
  })",
                             &o);
  auto& mesh = o->find("Jaw")->addComponent<FakeMesh>();
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  a.advance(1.0);
  // A second step gives the refused property another chance to be logged, so the count below
  // proves that it is reported once.
  a.advance(0.5);
  const auto logged = engine::log::stopCapture();
  engine::log::setStderrEnabled(true);
  // 1.5 s of the 2 s between the keys is a fraction of 0.75: the weight is 75, and the colour (1,
  // 0.5, 0) becomes (0.75, 0.375, 0).
  EXPECT_FLOAT_EQ(mesh.floats["blendShape.0"], 75.0f);
  EXPECT_EQ(mesh.colors["material._Color"], engine::Color(0.75f, 0.375f, 0, 1));
  ASSERT_EQ(logged.size(), 1u);  // the refused property, reported once
  EXPECT_NE(logged[0].message.find("material._Missing"), std::string::npos);
}

TEST_F(AnimatorTest, BadControllersAreRefusedWithAReason) {
  struct Case {
    const char* why;
    const char* text;
  };
  // Each text is valid JSON that breaks one rule of the format. The transition that would always
  // fire has neither a condition nor an exit time, unlike the one in kLooping. `why` only labels a
  // failed check and is not compared with the logged text.
  const Case cases[] = {
      {"no states", R"({"type": "controller", "states": []})"},
      {"unknown clip", R"({"type": "controller", "states": [{"name": "A", "clip": "Nope"}]})"},
      {"unknown parameter",
       R"({"type": "controller", "states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "p"}]}]})"},
      {"mode unfit for a float",
       R"({"type": "controller", "parameters": [{"name": "f", "type": "float"}],
          "states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "f", "mode": "if"}]}]})"},
      {"transition that would always fire",
       R"({"type": "controller", "states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})"},
      {"decreasing key times",
       R"({"type": "controller", "states": [{"name": "A", "clip": "c"}],
          "clips": [{"name": "c", "curves": [{"property": "localScale.x", "keys": [[1, 1], [0.5, 2]]}]}]})"},
      {"event outside the clip",
       R"({"type": "controller", "states": [{"name": "A", "clip": "c"}],
          "clips": [{"name": "c", "length": 1, "events": [{"time": 2, "function": "F"}]}]})"},
      {"unknown property",
       R"({"type": "controller", "states": [{"name": "A", "clip": "c"}],
          "clips": [{"name": "c", "curves": [{"property": "colour", "keys": [[0, 1]]}]}]})"},
  };
  engine::log::setStderrEnabled(false);
  for (const Case& c : cases) {
    engine::log::startCapture();
    EXPECT_EQ(library.addController("Bad", json::parse(c.text)), nullptr) << c.why;
    const auto logged = engine::log::stopCapture();
    ASSERT_FALSE(logged.empty()) << c.why;
    // Only the level of the last entry is checked, so the wording of the reasons can change
    // freely.
    EXPECT_EQ(logged.back().level, engine::log::Level::Error) << c.why;
  }
  engine::log::setStderrEnabled(true);
}

TEST_F(AnimatorTest, UnknownParametersAndMissingReceiversWarnOnceAndChangeNothing) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(kCrusher, &o);
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  // Each mistake is made three times but should be logged once. With the missing receiver further
  // down, that makes the three entries expected at the end.
  for (int i = 0; i < 3; ++i) {
    a.setTrigger("_trigger");    // wrong case
    a.setFloat("isPressed", 1);  // wrong type
  }
  a.setTrigger("_Trigger");
  // A step of no length takes the trigger and enters Closed at time 0, so the next step of 0.6
  // passes the event at 0.5.
  a.advance(0);
  a.advance(0.6);  // "Clamp" has no receiver on this object
  a.advance(0.0);
  const auto logged = engine::log::stopCapture();
  engine::log::setStderrEnabled(true);
  EXPECT_EQ(logged.size(), 3u);
  // The float call did not reach the bool, which still has its initial value.
  EXPECT_FALSE(a.getBool("isPressed"));
  EXPECT_TRUE(a.isInState("Closed"));
}

TEST_F(AnimatorTest, SceneFieldLoadsTheControllerFromTheLibrary) {
  const char* source = std::getenv("ZORVIK_SOURCE_DIR");
  // Stops the test here when the variable is not set, because building a std::string from a null
  // pointer is undefined.
  ASSERT_NE(source, nullptr);
  // The fixture has already added a library, so this is the second one. The service lookup below
  // has to find this one for the name "Crusher" to be loaded from the shipped files.
  auto& shipped = fx.engine->addSystem(
      std::make_unique<engine::AnimationLibrary>(*fx.engine, std::string(source) + "/assets/animations"));
  // As a scene load does: fields are set inside a batch, awake runs when it closes.
  fx.world().beginBatch();
  auto& b = fx.world().createObject("Crusher_2").addComponent<Animator>();
  b.controllerName = "Crusher";
  fx.world().endBatch();
  ASSERT_NE(b.controller(), nullptr);
  EXPECT_EQ(&shipped, fx.world().service<engine::AnimationLibrary>());
  fx.engine->runFrame();
  const std::string first(b.currentStateName());
  b.setTrigger("_Trigger");
  fx.engine->runFrame();
  // The states are compared with the first one and not with fixed names, so the test does not
  // depend on what the shipped file calls them.
  EXPECT_NE(b.currentStateName(), first);
  b.setTrigger("_Trigger");
  // 200 frames are 4 s, which leaves the shipped controller time to get back to its first state.
  fx.engine->runFrames(200);
  EXPECT_EQ(b.currentStateName(), first);
}

TEST_F(AnimatorTest, EveryShippedAnimationFileLoads) {
  const char* source = std::getenv("ZORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string folder = std::string(source) + "/assets/animations";
  // Built directly over the folder and not added to the engine, as the test only calls its
  // loaders.
  engine::AnimationLibrary shipped(*fx.engine, folder);
  int count = 0;
  // The log's count may already include earlier errors, so the test compares it before and after
  // instead of expecting zero.
  const int errorsBefore = engine::log::errorCount();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json j = json::parse(in);
    const std::string name = entry.path().stem().string();
    // The "type" in the file picks the loader; a file without one is loaded as a clip.
    if (j.value("type", "") == "controller")
      EXPECT_NE(shipped.controller(name), nullptr) << name;
    else
      EXPECT_NE(shipped.clip(name), nullptr) << name;
    ++count;
  }
  // With no .json file in the folder the loop would check nothing and the test would still pass.
  EXPECT_GT(count, 0);
  EXPECT_EQ(engine::log::errorCount(), errorsBefore);
}

}  // namespace

namespace {

// Without a target component of its own, an object's renderer takes the values: its own
// material instance (the shared material stays as it was) and its blend-shape weights.
TEST_F(AnimatorTest, RendererValuesAreAnimatedOnTheRenderersThemselves) {
  engine::SceneObject* o = nullptr;
  Animator& a = makeAnimator(R"({
    "type": "controller",
    "states": [{"name": "Load", "clip": "Load"}],
    "clips": [{"name": "Load", "curves": [
      {"path": "Jaw", "property": "blendShape.Squeeze", "keys": [[0, 0], [0.1, 100]]},
      {"path": "Jaw", "property": "material._Color", "keys": [[0, [1, 1, 1]], [0.1, [0, 0, 1]]]},
      {"path": "Jaw", "property": "material._Glossiness", "keys": [[0, 0], [0.1, 0.8]]}]}]
  })",
                             &o);
  // One triangle with one blend shape, which pulls the third vertex down from y = 1 to 0. The
  // curve finds the shape by its name, "Squeeze", while the checks below read it by index 0.
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->indices = {0, 1, 2};
  engine::BlendShape squeeze;
  squeeze.name = "Squeeze";
  squeeze.positionDeltas = {{0, 0, 0}, {0, 0, 0}, {0, -1, 0}};
  mesh->blendShapes.push_back(squeeze);
  auto& skinned = o->find("Jaw")->addComponent<engine::SkinnedMeshRenderer>();
  skinned.setSharedMesh(mesh);
  auto shared = std::make_shared<engine::Material>("Cannon");
  skinned.setSharedMaterial(shared);

  a.advance(0.05);
  // 0.05 s is halfway between the keys at 0 and 0.1: the weight is 50, white to blue gives (0.5,
  // 0.5, 1), and 0.8 gives 0.4.
  EXPECT_FLOAT_EQ(skinned.getBlendShapeWeight(0), 50.0f);
  EXPECT_EQ(skinned.material()->getColor("_Color"), engine::Color(0.5f, 0.5f, 1, 1));
  EXPECT_FLOAT_EQ(skinned.material()->getFloat("_Glossiness"), 0.4f);
  // Still the default colour, so the animated values went to the renderer's own instance and other
  // users of the shared material would not change.
  EXPECT_EQ(shared->getColor("_Color"), engine::Color());
  // Far past the last key at 0.1 s, the weight holds at 100 and does not run beyond it.
  a.advance(1);
  EXPECT_FLOAT_EQ(skinned.getBlendShapeWeight(0), 100.0f);
}

}  // namespace
