// The air-blower rail receivers on the virtual clock: a burst collider entering the trigger
// child pushes the bowl along its rail, locks it on the point, and (on a falling rail with
// UseGravity) slides it back.
#include <gtest/gtest.h>
#include <ostream>

#include <cctype>
#include <cmath>

#include "ContraptionScene.h"
#include "engine/object/World.h"
#include "zorvik/level/AddMotion_By_One_Air_Blower.h"
#include "zorvik/level/AddMotion_By_TwoSided_Air_Blowers.h"
#include "zorvik/level/AddMotion_By_Two_Air_Blowers.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

// A bare bowl-like object "Rail_Bowl" at `start` with the receiver on its trigger child.
nlohmann::json railBowl(const engine::Vec3& start, const nlohmann::json& receiver) {
  // The receiver goes on the child while the tests read the position of the parent "Rail_Bowl", so
  // a push counts only when it carries the whole object, not just the trigger.
  return nlohmann::json{
      {"name", "Rail_Bowl"},
      {"position", {start.x, start.y, start.z}},
      {"children",
       {{{"name", "Blower_Collider"},
         {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}}, receiver}}}}}};
}

// Each test opens a scene, runs two steps and only then hits. The order matters: the helpers go
// through `session_` and look the bowl up by name on every call, and `at()` dereferences the
// result without a check, so they are usable only once a scene holding "Rail_Bowl" is open.
class AirRail : public ContraptionFixture {
 protected:
  // Hides the three-argument function of the same name, which is why the call below is qualified:
  // unqualified lookup would stop at this member and not compile.
  static nlohmann::json sceneWith(const std::vector<nlohmann::json>& rails,
                                  const std::vector<nlohmann::json>& extra) {
    return zorvik_test::sceneWith(rails, extra, oneBowlScene());
  }
  engine::World& world() { return session_->engine().world(); }
  engine::SceneObject* bowl() { return world().findByName("Rail_Bowl"); }
  engine::Vec3 at() { return bowl()->transform().position(); }
  void hit(const std::string& name = "Air_Blower_Box_Collider") { burstAt(world(), name, at()); }
  // Runs fixed steps until `done` holds or `seconds` of game time pass; the time it took.
  template <class F>
  double runUntil(F done, double seconds) {
    // The condition is tested before each step, so one that already holds returns 0 with no step
    // run. A timeout returns at least `seconds` and looks like any other result, so callers check
    // the position afterwards.
    const double begin = session_->engine().time().time();
    while (session_->engine().time().time() - begin < seconds && !done()) session_->step();
    return session_->engine().time().time() - begin;
  }
};

TEST_F(AirRail, OneBlowerPushesSixteenUnitsAndLocksOnThePoint) {
  open("Level_1", sceneWith({railJson("Rail", {{10, 0, 0}, {26, 0, 0}})},
                            {railBowl({10, 0, 0}, {{"type", "AddMotion_By_One_Air_Blower"},
                                                   {"_ConstrainPath", "Paths/Rail"}})}));
  session_->run(2);
  hit();
  // That puts the bowl near x = 21.3, moving at about 16 · π/4 · cos(π/4) = 8.9 units per second.
  // One step is then 0.15 units, and the tolerance of 0.4 forgives fewer than three steps.
  session_->run(61);  // one second of pushing, and the step that saw the burst
  // sin(1/2 · π/2) of the 16 units.
  EXPECT_NEAR(at().x, 10 + 16 * std::sin(3.14159265 / 4), 0.4);
  // The exact comparison can succeed only because the bowl is set on the point itself; a timeout
  // would return 2 and fail the bound below.
  const double took = runUntil([&] { return at().x == 26.0f; }, 2);
  EXPECT_LT(took, 1.0) << "locked on point 1 within the 2 s journey";
  EXPECT_EQ(at(), engine::Vec3(26, 0, 0));
  session_->run(120);
  EXPECT_EQ(at(), engine::Vec3(26, 0, 0)) << "a level rail does not slide back";
}

TEST_F(AirRail, RisingRailWithGravityWaitsHalfASecondAndSlidesBack) {
  // The rail is 10 units long (8 across, 6 up), shorter than the 16-unit push, so the bowl reaches
  // point 1 before the push is spent.
  open("Level_1", sceneWith({railJson("Rail", {{10, 0, 0}, {18, 6, 0}})},
                            {railBowl({10, 0, 0}, {{"type", "AddMotion_By_One_Air_Blower"},
                                                   {"_ConstrainPath", "Paths/Rail"},
                                                   {"UseGravity", true}})}));
  session_->run(2);
  hit();
  runUntil([&] { return at() == engine::Vec3(18, 6, 0); }, 2.1);
  ASSERT_EQ(at(), engine::Vec3(18, 6, 0));
  // Three steps short of the half second, so the check does not sit on the boundary where the
  // slide begins.
  session_->run(27);  // 0.45 s
  EXPECT_EQ(at(), engine::Vec3(18, 6, 0)) << "waits at point 1";
  // Timing starts 0.45 s into the wait, so about 0.05 s of it is included in `back`.
  const double back = runUntil([&] { return at() == engine::Vec3(10, 0, 0); }, 2.6);
  EXPECT_EQ(at(), engine::Vec3(10, 0, 0));
  EXPECT_LT(back, 2.5);
}

TEST_F(AirRail, EggOnboardIgnoresBurstsWhileItsBowlIsNotActive) {
  open("Level_1", sceneWith({railJson("Rail", {{10, 0, 0}, {26, 0, 0}})},
                            {railBowl({10, 0, 0}, {{"type", "AddMotion_By_One_Air_Blower"},
                                                   {"_ConstrainPath", "Paths/Rail"},
                                                   {"eggOnboard", true}})}));
  session_->run(2);
  hit();
  // Two seconds is a whole push, so a bowl still at the start has ignored the burst rather than
  // lagged behind it.
  session_->run(120);
  EXPECT_EQ(at(), engine::Vec3(10, 0, 0));
  // Made the active bowl, the same burst moves it.
  session_->controller()->Active_Bowl_GameObject = bowl();
  hit();
  session_->run(120);
  EXPECT_EQ(at(), engine::Vec3(26, 0, 0));
}

TEST_F(AirRail, ASecondBurstRestartsThePushFromWhereTheBowlIs) {
  // Sixty units leave room for two full pushes, so locking on point 1 cannot hide where the second
  // one ends.
  open("Level_1", sceneWith({railJson("Rail", {{0, 0, 0}, {60, 0, 0}})},
                            {railBowl({0, 0, 0}, {{"type", "AddMotion_By_One_Air_Blower"},
                                                  {"_ConstrainPath", "Paths/Rail"}})}));
  session_->run(2);
  hit();
  // Half a second in, the bowl should be near 16 · sin(π/8) = 6.1. Had the first push merely gone
  // on, it would end at 16 instead of about 22.
  session_->run(31);
  const float restartAt = at().x;
  ASSERT_GT(restartAt, 4);
  hit();
  session_->run(180);
  EXPECT_NEAR(at().x, restartAt + 16, 0.05) << "a new 16-unit push from the position of the second hit";
}

struct BadRail {
  const char* name;
  const char* type;
  std::vector<engine::Vec3> points;
  // Whether the receiver is given `_ConstrainPath`; the rail is in the scene either way.
  bool path;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const BadRail& c, std::ostream* os) { *os << c.name; }

// Takes `WithParamInterface` and not `TestWithParam`, since the fixture already brings in
// `::testing::Test` and a second copy would be ambiguous.
class AirRailBadPath : public AirRail, public ::testing::WithParamInterface<BadRail> {};

TEST_P(AirRailBadPath, StaysInertAndSaysWhy) {
  const BadRail& c = GetParam();
  nlohmann::json receiver = {{"type", c.type}};
  if (c.path) receiver["_ConstrainPath"] = "Paths/Rail";
  EXPECT_EQ(
      openWithErrors("Level_1", sceneWith({railJson("Rail", c.points)}, {railBowl({0, 0, 0}, receiver)})), 1)
      << c.name;
  session_->run(2);
  // Sends a burst under the one-blower name and one under the numbered name, so a receiver cannot
  // pass just because it does not listen for the name used.
  for (const char* name : {"Air_Blower_Box_Collider", "Air_Burst_Box_Collider_1"}) hit(name);
  session_->run(150);
  EXPECT_EQ(at(), engine::Vec3(0, 0, 0)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AirRailBadPath,
    ::testing::Values(
        BadRail{"one blower, no path", "AddMotion_By_One_Air_Blower", {{0, 0, 0}, {5, 0, 0}}, false},
        BadRail{
            "one blower, 3 points", "AddMotion_By_One_Air_Blower", {{0, 0, 0}, {5, 0, 0}, {9, 0, 0}}, true},
        BadRail{"two blowers, 2 points", "AddMotion_By_Two_Air_Blowers", {{0, 0, 0}, {5, 0, 0}}, true},
        BadRail{"two-sided, no path", "AddMotion_By_TwoSided_Air_Blowers", {{0, 0, 0}, {5, 0, 0}}, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores here, and names must stay unique
      // after the replacement: "one blower, 3 points" becomes "one_blower__3_points". The cast is
      // needed because `isalnum` is undefined for negative values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(AirRail, TwoBlowersClimbInOrderAndSlideBackDownBothLegs) {
  open("Level_1", sceneWith({railJson("Rail", {{0, 0, 0}, {6, 3, 0}, {12, 6, 0}})},
                            {railBowl({0, 0, 0}, {{"type", "AddMotion_By_Two_Air_Blowers"},
                                                  {"_ConstrainPath", "Paths/Rail"},
                                                  {"UseGravity", true}})}));
  auto* rail = bowl()->findDescendant("Blower_Collider")->getComponent<AddMotion_By_Two_Air_Blowers>();
  session_->run(2);
  // Sent out of order on purpose: with push 1 not yet made, this burst must leave the bowl at
  // point 0.
  hit("Air_Burst_Box_Collider_2");
  session_->run(60);
  EXPECT_EQ(at(), engine::Vec3(0, 0, 0)) << "push 2 waits for push 1";
  hit("Air_Burst_Box_Collider_1");
  runUntil([&] { return at() == engine::Vec3(6, 3, 0); }, 2.1);
  ASSERT_EQ(at(), engine::Vec3(6, 3, 0));
  EXPECT_FALSE(rail->First_Lerp_Ready);
  EXPECT_TRUE(rail->Second_Lerp_Ready);
  hit("Air_Burst_Box_Collider_2");  // within the half second before point 1 gives way
  runUntil([&] { return at() == engine::Vec3(12, 6, 0); }, 2.1);
  ASSERT_EQ(at(), engine::Vec3(12, 6, 0));
  EXPECT_FALSE(rail->Second_Lerp_Ready);
  // Nothing more: it slides to point 1, and on from there to point 0.
  runUntil([&] { return at() == engine::Vec3(0, 0, 0); }, 8);
  EXPECT_EQ(at(), engine::Vec3(0, 0, 0));
  EXPECT_TRUE(rail->First_Lerp_Ready) << "push 1 allowed again";
  EXPECT_FALSE(rail->Second_Lerp_Ready);
}

TEST_F(AirRail, TwoSidedRailGoesBothWays) {
  open("Level_1", sceneWith({railJson("Rail", {{0, 0, 0}, {8, 0, 0}})},
                            {railBowl({0, 0, 0}, {{"type", "AddMotion_By_TwoSided_Air_Blowers"},
                                                  {"_ConstrainPath", "Paths/Rail"}})}));
  session_->run(2);
  hit("Air_Burst_Box_Collider_1");
  runUntil([&] { return at() == engine::Vec3(8, 0, 0); }, 2.1);
  EXPECT_EQ(at(), engine::Vec3(8, 0, 0));
  // The rail is level and `UseGravity` is not set, so the return to point 0 has to come from this
  // burst.
  hit("Air_Burst_Box_Collider_2");
  runUntil([&] { return at() == engine::Vec3(0, 0, 0); }, 2.1);
  EXPECT_EQ(at(), engine::Vec3(0, 0, 0));
}

}  // namespace
}  // namespace zorvik_test
