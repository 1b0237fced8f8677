// Motion components on the virtual clock: their paths, their speeds at other time scales,
// and which of them stand still while play is paused.
#include <cmath>
#include <ostream>
#include <vector>

#include "PropScene.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/Bowl_Horizontal_Motion.h"
#include "zorvik/level/Circular_Motion_Controller.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/MeshAnimation.h"
#include "zorvik/level/Rotate_The_Cylinder.h"

namespace zorvik_test {
namespace {

using Motion = PropScene;

engine::Vec3 euler(engine::SceneObject* o) { return o->transform().localEulerAngles(); }
// Degrees from 0 the short way round (359 reads as -1).
float signedDegrees(float d) { return d > 180 ? d - 360 : d; }

// Registers a bare object as an active dialog, with no panel or animation behind it, which is
// enough to make the game count as paused. Call it after openWith, because it needs a Game_Manager
// that already exists.
void openDialog() {
  Game_Manager* gm = Game_Manager::existing();
  ASSERT_NE(gm, nullptr);
  static engine::SceneObject* dialog = nullptr;
  dialog = &Game_Manager::boundEngine()->world().createObject("Some_Dialog");
  gm->Add_To_Active_Dialogs(*dialog, 1);
}

// One tween in the three forms the test needs. The parameter and axis go into the scene text, and
// component is the same axis as a vector index (x 0, y 1, z 2), so the two must agree. The start
// must match the scene: Position y starts at 4 because the prop is placed at [3, 4, 0].
struct TweenCase {
  const char* parameter;
  const char* axis;
  float amount;
  int component;
  float start;  // the tweened value before the motion
  bool rotation;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.parameter << " " << c.axis; }

class Tween : public PropScene, public ::testing::WithParamInterface<TweenCase> {};

// Follows the tween through its 0.5 s delay and its 1 s legs at 60 frames a second. For Position
// y, from 4 by 2, the readings are 4 at frame 29, 5 at 60, 6 at 90, 5 at 120, 4 at 150 and 5 again
// at 180.
TEST_P(Tween, GoesTheAmountInTheTimeAndComesBackWithPingPong) {
  const TweenCase& c = GetParam();
  openWith(
      std::string(R"([{"name": "Prop", "position": [3, 4, 0], "components": [{"type": "Motion_Controller",
      "motionParameter": ")") +
      c.parameter + R"(", "selectedAxis": ")" + c.axis + R"(", "motionAmount": )" + std::to_string(c.amount) +
      R"(, "motionTime": 1, "startDelay": 0.5, "pingPong": true}]}])");
  engine::SceneObject* prop = find("Prop");
  // Reads the live transform at each call, so the same lambda serves every checkpoint. Rotation
  // goes through signedDegrees because an angle that has come back to a hair under 0 may read as
  // almost 360 and would miss the tolerance.
  auto value = [&] {
    const engine::Transform& t = prop->transform();
    if (c.rotation) return signedDegrees(t.localEulerAngles()[c.component]);
    return std::string(c.parameter) == "Scale" ? t.localScale()[c.component] : t.localPosition()[c.component];
  };
  // Within three frames of the motion (a load's first frame counts no time).
  const float tol = std::abs(c.amount) * 0.05f;
  // 29 frames is one short of the 0.5 s delay, so nothing may have moved yet, whatever the
  // tolerance used later.
  session_->run(29);
  EXPECT_NEAR(value(), c.start, 1e-4f) << "still during the delay";
  session_->run(31);  // 1 s: half way out
  EXPECT_NEAR(value(), c.start + c.amount / 2, tol);
  session_->run(30);  // 1.5 s: out
  EXPECT_NEAR(value(), c.start + c.amount, tol);
  session_->run(30);  // 2 s: half way back
  EXPECT_NEAR(value(), c.start + c.amount / 2, tol);
  session_->run(30);  // 2.5 s: back
  EXPECT_NEAR(value(), c.start, tol);
  // Half way out at 3 s also shows that the start delay is not repeated between rounds; with
  // another 0.5 s wait the prop would still be at its start.
  session_->run(30);  // out again
  EXPECT_NEAR(value(), c.start + c.amount / 2, tol);
}

INSTANTIATE_TEST_SUITE_P(Parameters, Tween,
                         ::testing::Values(TweenCase{"Position", "y", 2, 1, 4, false},
                                           TweenCase{"Scale", "x", 1.5f, 0, 1, false},
                                           TweenCase{"Rotation", "z", 60, 2, 0, true}));

// The dialog opens before the first frame is run, so reaching the target at all means the tween
// ignored the pause. 90 frames are 1.5 s, well past the 0.5 s motion, and the exact comparison
// needs the tween to end on -3 itself, neither near it nor beyond it.
TEST_F(Motion, TweenWithoutPingPongStopsOnTheTargetAndDoesNotCheckThePause) {
  openWith(R"([{"name": "Prop", "components": [{"type": "Motion_Controller", "motionParameter": "Position",
      "selectedAxis": "x", "motionAmount": -3, "motionTime": 0.5}]}])");
  openDialog();
  session_->run(90);
  EXPECT_EQ(find("Prop")->transform().localPosition().x, -3);
}

// The curve gives the expected angles and the name goes into the scene text, so both must mean the
// same curve.
struct SwingCase {
  Circular_Motion_Controller::Curves curve;
  const char* name;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

class Swing : public PropScene, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(Swing, EasesBy45DegreesOverThreeSecondsAndReversesAtEachEnd) {
  const SwingCase& c = GetParam();
  openWith(std::string(R"([{"name": "Arm", "components": [{"type": "Circular_Motion_Controller",
      "Circular_Motion": false, "Rotation_Degrees": 45, "Journey_Time": 3, "Ping_Pong": true,
      "rotationAxis": "zPositive", "motionCurve": ")") +
           c.name + R"("}]}])");
  engine::SceneObject* arm = find("Arm");
  // Records one angle a frame for 7 s, a little more than the 6 s round trip, and checks them
  // afterwards. z[0] is the angle after frame 1, hence the minus one in the lookup: 1.5 s is frame
  // 90, stored in z[89]. The lookup needs a time of at least one frame.
  std::vector<float> z;
  for (int i = 0; i < 60 * 7; ++i) {
    session_->step();
    z.push_back(signedDegrees(euler(arm).z));
  }
  // Game time t after start is about frame / 60.
  auto at = [&](double seconds) { return z[static_cast<std::size_t>(seconds * 60) - 1]; };
  // 0.75 s is a quarter of the 3 s journey, where the curves may differ, so the expected angle
  // comes from the controller's own ease function. At the middle and the ends all three cases
  // share the same values: 22.5, 45 and 0.
  const float quarter = Circular_Motion_Controller::ease(c.curve, 0.25f) * 45;
  EXPECT_NEAR(at(0.75), quarter, 0.8f) << c.name;
  EXPECT_NEAR(at(1.5), 22.5f, 0.8f) << c.name;
  EXPECT_NEAR(at(3.0), 45, 0.8f) << c.name;
  // The turn comes with the step after the sweep: a step late, most visible mid-sweep.
  EXPECT_NEAR(at(4.5), 22.5f, 1.5f) << c.name << ": on the way back";
  EXPECT_NEAR(at(6.0), 0, 0.8f) << c.name;
  // Compares the angle covered in about 0.3 s at the start with that in 0.3 s around the middle at
  // 1.5 s. Linear is left out because its speed is the same in both. The first window begins at
  // 1.0 / 60, the earliest recorded frame.
  if (c.curve != Circular_Motion_Controller::Curves::Linear) {
    // Eased: slow at the ends, fast in the middle.
    EXPECT_LT(at(0.3) - at(0.0 + 1.0 / 60), at(1.65) - at(1.35));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, Swing,
    ::testing::Values(SwingCase{Circular_Motion_Controller::Curves::Linear, "Linear"},
                      SwingCase{Circular_Motion_Controller::Curves::Smooth_1, "Smooth_1"},
                      SwingCase{Circular_Motion_Controller::Curves::Smooth_2, "Smooth_2"}));

TEST_F(Motion, SwingPastNinetyDegreesAboutXKeepsGoingBackAndForth) {
  openWith(R"([{"name": "Arm", "components": [{"type": "Circular_Motion_Controller", "Circular_Motion": false,
      "Rotation_Degrees": 120, "Journey_Time": 1, "Ping_Pong": true, "rotationAxis": "xPositive"}]}])");
  engine::SceneObject* arm = find("Arm");
  // Watch the arm's forward axis: it tips up to 120 degrees and back, however the angles read.
  auto tilt = [&] {
    // Past 90 degrees about X the Euler angles can switch to another triple for the same pose, so
    // the tilt is taken from the forward vector. Its z is the cosine of the tilt: at 120 degrees z
    // is -0.5. The clamp keeps a rounding error just beyond 1 from making acos return NaN.
    const engine::Vec3 f = arm->transform().localRotation() * engine::Vec3{0, 0, 1};
    return glm::degrees(std::acos(std::clamp(f.z, -1.0f, 1.0f)));
  };
  // Both start at the opposite end of the tilt's 0 to 180 range, so the first sample replaces
  // them.
  float most = 0, least = 180;
  for (int i = 0; i < 60 * 4; ++i) {
    session_->step();
    // One round trip takes 2 s. Sampling only after that shows that the swing still reaches both
    // ends on a later round, not just on its first.
    if (session_->frame() > 60 * 2) {
      most = std::max(most, tilt());
      least = std::min(least, tilt());
    }
  }
  EXPECT_NEAR(most, 120, 3);
  EXPECT_NEAR(least, 0, 3);
}

// The expected speed is per real second. Speed is 30 in each case, so game time at scale 0.5 gives
// 15, while an independent spin stays at 30 whatever the scale.
struct SpinCase {
  bool independent;
  double scale;
  float degreesPerRealSecond;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const SpinCase& c, std::ostream* os) {
  *os << (c.independent ? "independent" : "game time") << " at x" << c.scale;
}

class Spin : public PropScene, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, SpinsAtSpeedInGameTimeOrInRealTimeWhenIndependent) {
  const SpinCase& c = GetParam();
  openWith(std::string(R"([{"name": "Fan", "components": [{"type": "Circular_Motion_Controller", "Speed": 30,
      "rotationAxis": "yPositive", "timeScaleIndependent": )") +
           (c.independent ? "true" : "false") + "}]}]");
  session_->engine().time().setTimeScale(c.scale);
  session_->run(60);
  // Measures a difference over 120 frames (2 s) after a 60-frame run-in, so the start-up does not
  // count. Wrapping handles a turn through the 360 seam: from 350 to 50 the raw difference is
  // -300, which wraps to 60.
  const float before = euler(find("Fan")).y;
  session_->run(120);
  const float turned = engine::math::wrapDegrees(euler(find("Fan")).y - before);
  EXPECT_NEAR(turned, 2 * c.degreesPerRealSecond, 1.5f)
      << "independent " << c.independent << ", scale " << c.scale;
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Spin,
                         ::testing::Values(SpinCase{false, 1, 30}, SpinCase{false, 0.5, 15},
                                           SpinCase{true, 1, 30}, SpinCase{true, 0.5, 30},
                                           SpinCase{true, 0.25, 30}));

// The component is a whole JSON object, pasted as the only entry of the prop's component list.
struct PauseCase {
  const char* component;
  bool stopsWhilePaused;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.component; }

class PauseRules : public PropScene, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseRules, StandsStillWhileADialogIsOpenOnlyWhereItChecksThePause) {
  const PauseCase& c = GetParam();
  openWith(std::string(R"([{"name": "Prop", "position": [0, 5, 0], "components": [)") + c.component + "]}]");
  // The component gets ten frames to start before the dialog opens, and the pose is taken only
  // then. What changes in the next 30 frames therefore happened during the pause.
  session_->run(10);
  openDialog();
  const engine::Vec3 p0 = find("Prop")->transform().position();
  const engine::Quat q0 = find("Prop")->transform().rotation();
  const engine::Vec3 s0 = find("Prop")->transform().localScale();
  session_->run(30);
  // The components change different things, so a change in position, scale or rotation counts as
  // movement. The dot product of two equal rotations is 1 or -1, since q and -q are the same turn,
  // hence the abs. A 45 degree turn gives about 0.924.
  const bool moved = glm::length(find("Prop")->transform().position() - p0) > 1e-4f ||
                     glm::length(find("Prop")->transform().localScale() - s0) > 1e-4f ||
                     std::abs(glm::dot(find("Prop")->transform().rotation(), q0)) < 1 - 1e-7f;
  EXPECT_EQ(moved, !c.stopsWhilePaused) << c.component;
}

// Circular_Motion_Controller appears twice because timeScaleIndependent decides whether it stops.
// Motion_Controller gets a 2 s motion so that it is still under way from frame 10 to 40; one that
// had already ended would look paused.
INSTANTIATE_TEST_SUITE_P(
    Components, PauseRules,
    ::testing::Values(
        PauseCase{R"({"type": "Circle_Rotator", "Speed": 90})", true},
        PauseCase{R"({"type": "Circular_Motion_Controller", "Speed": 90})", true},
        PauseCase{R"({"type": "Circular_Motion_Controller", "Speed": 90, "timeScaleIndependent": true})",
                  false},
        PauseCase{R"({"type": "Move_Object", "Speed": 2})", false},
        PauseCase{R"({"type": "Bowl_Horizontal_Motion"})", false},
        PauseCase{R"({"type": "Motion_Controller", "motionAmount": 3, "motionTime": 2})", false},
        PauseCase{R"({"type": "Scale_Object_2d"})", false}));

TEST_F(Motion, CircleRotatorTurnsAtSpeedAboutItsAxis) {
  openWith(
      R"([{"name": "Fan", "components": [{"type": "Circle_Rotator", "Speed": 45, "rotationAxis": "zNegative"}]}])");
  session_->run(60);
  const float before = euler(find("Fan")).z;
  session_->run(60);
  // About negative z the angle falls, so the earlier reading comes first to give a positive 45 for
  // one second.
  EXPECT_NEAR(engine::math::wrapDegrees(before - euler(find("Fan")).z), 45, 1.0f);
}

TEST_F(Motion, MoveObjectGoesAlongItsOwnAxis) {
  openWith(
      R"([{"name": "Cloud", "rotation": [0, 90, 0], "components": [{"type": "Move_Object", "Direction": "Z_Plus",
      "Speed": 3}]}])");
  // 3 units a second for one second gives x = 3, with a tolerance of two frames of travel (0.05
  // each). Movement along the world's Z instead would show up in p.z.
  session_->run(60);
  const engine::Vec3 p = find("Cloud")->transform().position();
  // Its forward is world +X after the quarter turn about Y.
  EXPECT_NEAR(p.x, 3, 0.1f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(Motion, ClampsHoldTheirAxisInsideTheRange) {
  openWith(R"([{"name": "Leader", "position": [0, 9, 0]},
               {"name": "Kept", "position": [1, 7, 2], "components": [{"type": "Clamp_Motion", "Selected_Axis": "y",
                  "minValue": -1, "maxValue": 3}]},
               {"name": "Follower", "position": [5, 0, 5], "components": [{"type": "Clamp_Motion_By_Delimiter",
                  "Delimiter": "Leader", "Selected_Axis": "y", "minValue": 0, "maxValue": 6}]}])");
  // Kept's y of 7 is cut to its maximum of 3. Follower takes the y of Leader, 9, cut to 6; its own
  // y of 0 was already in range, so clamping that alone would not have moved it. The other two
  // axes stay as they were.
  session_->run(1);
  EXPECT_EQ(find("Kept")->transform().position(), (engine::Vec3{1, 3, 2}));
  EXPECT_EQ(find("Follower")->transform().position(), (engine::Vec3{5, 6, 5}));
  // The second round tests the lower bound, -4 raised to -1, and a leader inside the range, whose
  // 2.5 is passed on unchanged.
  find("Leader")->transform().setPosition({0, 2.5f, 0});
  find("Kept")->transform().setPosition({1, -4, 2});
  session_->run(1);
  EXPECT_EQ(find("Kept")->transform().position().y, -1);
  EXPECT_EQ(find("Follower")->transform().position(), (engine::Vec3{5, 2.5f, 5}));
}

TEST_F(Motion, SlidingBowlTravelsTwentyEachWayAtFiveUnitsASecond) {
  openWith(
      R"([{"name": "Slider", "position": [0, 8, 0], "components": [{"type": "Bowl_Horizontal_Motion"}]}])");
  engine::SceneObject* slider = find("Slider");
  session_->run(1);
  auto* m = slider->getComponent<Bowl_Horizontal_Motion>();
  // Either starting side is accepted, and it is read only after one frame has let the component
  // start. The sign in first then lets the same checks serve both sides.
  ASSERT_TRUE(m->First_Direction == "Left" || m->First_Direction == "Right");
  const float first = m->First_Direction == "Right" ? 1.0f : -1.0f;
  session_->run(60 * 2);
  EXPECT_NEAR(slider->transform().position().x, first * 10, 0.2f) << "2 s at 5 units a second";
  session_->run(60 * 2);
  EXPECT_NEAR(slider->transform().position().x, first * 20, 0.2f);
  session_->run(60 * 4);  // turned at the end and came back
  EXPECT_NEAR(slider->transform().position().x, 0, 0.3f);
  session_->run(60 * 4);
  // After returning to its start the bowl goes on to the opposite side, so its path is 40 units
  // long with the start in the middle.
  EXPECT_NEAR(slider->transform().position().x, -first * 20, 0.3f);
  EXPECT_EQ(slider->transform().position().y, 8);
}

struct CylinderCase {
  const char* bowl;
  bool turns;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const CylinderCase& c, std::ostream* os) { *os << c.bowl << (c.turns ? " turns" : " stays"); }

class TurningCylinder : public PropScene, public ::testing::WithParamInterface<CylinderCase> {};

TEST_P(TurningCylinder, TurnsAQuarterTwoSecondsAfterItsBowlIsActiveOnly) {
  const CylinderCase& c = GetParam();
  nlohmann::json scene = oneBowlScene();
  // The indexes depend on the layout of oneBowlScene: this node must be the Bowls object under
  // Group, or the path lookup below finds no drum.
  scene["objects"][2]["children"][0]["children"].push_back(
      {{"template", "Bowl_Turning"}, {"name", c.bowl}, {"position", {6, 0, 0}}});
  open("Level_1", scene);
  engine::SceneObject* drum = find(std::string("Group/Bowls/") + c.bowl + "/The_Bowl_With_Colliders/Drum");
  ASSERT_NE(drum, nullptr);
  // Makes Bowl_2 the active bowl. In the other case the number is left alone, so Bowl_3 must not
  // turn.
  if (c.turns) session_->controller()->Active_Bowl_Number = 2;
  auto* r = drum->getComponent<Rotate_The_Cylinder>();
  // 119 frames is one short of two seconds, so even the active bowl's drum has not turned yet.
  session_->run(119);
  EXPECT_EQ(r->Total_Rotation, 0);
  // By frame 299 the turn is over and has stopped at exactly 90. Total_Rotation counts upwards
  // while the drum's y angle goes down, hence 90 in one check and -90 in the other.
  session_->run(60 + 90 + 30);
  EXPECT_EQ(r->Total_Rotation, c.turns ? 90 : 0);
  EXPECT_NEAR(signedDegrees(euler(drum).y), c.turns ? -90 : 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Bowls, TurningCylinder,
                         ::testing::Values(CylinderCase{"Bowl_2", true}, CylinderCase{"Bowl_3", false}));

TEST_F(Motion, GrowOnceScalesXAndYTogetherAfterTheDelay) {
  openWith(
      R"([{"name": "Block", "scale": [1.5, 0.5, 2], "components": [{"type": "Scale_Object_2d", "ScaleFactor": 2,
      "ScaleTime": 1, "StartDelay": 0.5}]}])");
  engine::SceneObject* block = find("Block");
  // At 1 s the growth is half done: 0.5 s of delay, then half of the 1 s scale time. x goes from
  // 1.5 to 3, so it reads 2.25. y started at 0.5 but must equal x, so it follows x's value instead
  // of doubling its own, and z stays at 2.
  session_->run(60);
  EXPECT_NEAR(block->transform().localScale().x, 2.25f, 0.06f);
  EXPECT_EQ(block->transform().localScale().x, block->transform().localScale().y);
  session_->run(60);
  EXPECT_EQ(block->transform().localScale(), (engine::Vec3{3, 3, 2}));
}

struct FlipbookCase {
  bool loop;
  double scale;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const FlipbookCase& c, std::ostream* os) {
  *os << (c.loop ? "loop" : "once") << " at x" << c.scale;
}

class Flipbook : public PropScene, public ::testing::WithParamInterface<FlipbookCase> {};

TEST_P(Flipbook, ShowsAFramePerDurationOfRealTimeAndStopsOnTheLastUnlessLooping) {
  const FlipbookCase& c = GetParam();
  openWith(std::string(R"([{"template": "Wheel_Flipbook", "name": "Wheel", "position": [4, 4, 0],
      "fields": {"MeshAnimation": {"FrameDuration": 0.1, "Loop": )") +
           (c.loop ? "true" : "false") + "}}}]");
  session_->engine().time().setTimeScale(c.scale);
  auto* anim = find("Wheel")->getComponent<MeshAnimation>();
  auto* filter = find("Wheel")->getComponent<engine::MeshFilter>();
  session_->run(1);
  // The index checks below count on four meshes, so the test stops here if the template has
  // another number.
  ASSERT_EQ(anim->Meshes.size(), 4u);
  // At 0.1 s a frame, 0.25 s of real time reaches index 2. At time scale 0.5 an animation on game
  // time would have had only 0.125 s and would be at index 1.
  runReal(0.25);
  EXPECT_EQ(anim->_index, 2) << "two frames in a quarter second, at time scale " << c.scale;
  runReal(0.6);
  if (c.loop) {
    EXPECT_TRUE(anim->_playing);
    EXPECT_EQ(anim->_index, 0) << "8 frames later it has gone round twice";
  } else {
    EXPECT_FALSE(anim->_playing);
    // Checks the mesh actually on the filter, so stopping must leave the last picture showing.
    EXPECT_EQ(filter->sharedMesh(), anim->Meshes.back());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Flipbook,
                         ::testing::Values(FlipbookCase{false, 1}, FlipbookCase{true, 1},
                                           FlipbookCase{false, 0.5}));

TEST_F(Motion, LookAtFacesItsTarget) {
  openWith(R"([{"name": "Target", "position": [0, 5, 10]},
               {"template": "Watcher", "name": "Eye", "position": [0, 5, 0], "fields": {"LookAt_GameObject":
                  {"_TargetTransform": "/Target"}}}])");
  session_->run(1);
  const engine::Vec3 f = find("Eye")->transform().forward();
  EXPECT_NEAR(f.z, 1, 1e-4f);
  // Moving the target after the first frame shows that the watcher keeps aiming and does not just
  // turn once at the start.
  find("Target")->transform().setPosition({10, 5, 0});
  session_->run(1);
  EXPECT_NEAR(find("Eye")->transform().forward().x, 1, 1e-4f);
}

}  // namespace
}  // namespace zorvik_test
