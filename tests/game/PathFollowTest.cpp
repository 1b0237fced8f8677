// Path orders and the routine follower on a bare engine; the point followers in a level.
#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/time/Clock.h"
#include "zorvik/level/Follow_Path.h"
#include "zorvik/level/LevelComponents.h"
#include "zorvik/level/PathEnumerator.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/PointFollower.h"

namespace {

// One row of the table: the number of points, the order to walk them, and the indices expected.
// The length of that list also sets how many steps are taken.
struct OrderCase {
  const char* name;
  int points;
  PathEnumerator::Order order;
  std::vector<int> expected;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class PathOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PathOrders, HandsOutPointsInOrder) {
  const OrderCase& c = GetParam();
  engine::Engine e({{}, true, ""}, std::make_unique<engine::VirtualClock>(1.0 / 60));
  std::vector<engine::ObjectHandle> points;
  for (int i = 0; i < c.points; ++i)
    points.push_back(e.world().createObject("P" + std::to_string(i)).handle());
  PathEnumerator it(points, c.order);
  std::vector<int> seen;
  for (std::size_t k = 0; k < c.expected.size(); ++k) {
    // Read before advancing, so the starting point is the first entry. An empty path has no
    // current point and is recorded as -1.
    seen.push_back(it.current() ? it.index() : -1);
    it.advance();
  }
  EXPECT_EQ(seen, c.expected) << c.name;
}

// Ping-pong turns at an end without handing it out twice: after 2 comes 1, and after 0 comes 1.
// Circling goes from 2 straight to 0. A single point repeats as 0, and advancing an empty path is
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Orders, PathOrders,
    ::testing::Values(OrderCase{"ping-pong", 3, PathEnumerator::Order::PingPong, {0, 1, 2, 1, 0, 1, 2}},
                      OrderCase{"circling", 3, PathEnumerator::Order::Circling, {0, 1, 2, 0, 1, 2}},
                      OrderCase{"one point", 1, PathEnumerator::Order::PingPong, {0, 0, 0}},
                      OrderCase{"empty", 0, PathEnumerator::Order::Circling, {-1, -1}}));

class FollowPathRun : public ::testing::Test {
 protected:
  engine::Engine e{{{}, true, ""}, std::make_unique<engine::VirtualClock>(1.0 / 60)};
  engine::SceneObject* mover = nullptr;

  // Makes one child object per position and puts the mover on the first of them. The list must not
  // be empty, because front() is read.
  Follow_Path& build(std::vector<engine::Vec3> at, float speed, bool pingPong) {
    registerLevelComponents(e.registry());
    auto& path = e.world().createObject("Path");
    auto& def = path.addComponent<Ping_Bong_Path_Definition>();
    for (std::size_t i = 0; i < at.size(); ++i) {
      auto& p = e.world().createObject("P" + std::to_string(i), &path);
      p.transform().setPosition(at[i]);
      def.Points.push_back(p.handle());
    }
    mover = &e.world().createObject("Mover");
    mover->transform().setPosition(at.front());
    auto& f = mover->addComponent<Follow_Path>();
    f.Path = &def;
    f.Speed = speed;
    f.pingPong = pingPong;
    return f;
  }
  engine::Vec3 at() const { return mover->transform().position(); }
};

// At 10 units a second, 0.5 s gives 5, 1.02 s gives 10.2, 2.02 s gives 19.8 after the turn at 20,
// and 3.02 s gives 9.8. The margins leave room for this overshoot and for a frame or so.
TEST_F(FollowPathRun, TenUnitSegmentsAtSpeedTenTakeOneSecondEach) {
  build({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 10, true);
  e.runGameSeconds(0.5);
  EXPECT_NEAR(at().x, 5, 0.25);
  e.runGameSeconds(0.52);
  EXPECT_NEAR(at().x, 10, 0.25);
  e.runGameSeconds(1.0);
  EXPECT_NEAR(at().x, 20, 0.25);
  e.runGameSeconds(1.0);  // and back
  EXPECT_NEAR(at().x, 10, 0.4);
}

// Each segment is 0 long, so its travel time is 0 / 10 = 0, and a progress taken as elapsed over
// travel time could become 0 / 0.
TEST_F(FollowPathRun, ZeroLengthPathJumpsWithoutNaN) {
  build({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 10, true);
  e.runGameSeconds(1);
  EXPECT_FALSE(std::isnan(at().x));
  EXPECT_NEAR(at().y, 2, 1e-5);
}

// Here length over speed is 5 / 0. The last comparison is exact because not even a tiny drift is
// allowed.
TEST_F(FollowPathRun, ZeroSpeedStandsStill) {
  build({{0, 0, 0}, {5, 0, 0}}, 0, false);
  e.runGameSeconds(1);
  EXPECT_FALSE(std::isnan(at().x));
  EXPECT_EQ(at().x, 0);
}

}  // namespace

namespace zorvik_test {
namespace {

using PointFollowers = LevelFixture;

// Every point follower reads its follow type, speed and path from the scene file, and a
// Lerp follower closes a fraction of the distance each move rather than a fixed length.
TEST_F(PointFollowers, ReadTheirFieldsFromTheSceneAndLerpByFraction) {
  nlohmann::json scene = oneBowlScene();
  for (const std::string path : {"Ping_Bong_Path_Definition", "Circling_Path_Definition"}) {
    // The object carries the name of its component type, which is what a rider's Path field refers
    // to. The points are named by object path, such as Circling_Path_Definition/A.
    scene["objects"].push_back(
        {{"name", path},
         {"components", {{{"type", path}, {"Points", {path + "/A", path + "/B"}}}}},
         {"children",
          {{{"name", "A"}, {"position", {0, 20, 0}}}, {{"name", "B"}, {"position", {100, 20, 0}}}}}});
  }
  const struct {
    const char* type;
    const char* path;
  } followers[] = {{"FollowPath_V2", "Ping_Bong_Path_Definition"},
                   {"Follow_Path_Circling", "Circling_Path_Definition"},
                   {"Follow_Last_Point", "Ping_Bong_Path_Definition"}};
  for (const auto& f : followers)
    scene["objects"].push_back(
        {{"name", std::string("Rider_") + f.type},
         {"components", {{{"type", f.type}, {"Path", f.path}, {"Motion_Type", "Lerp"}, {"Speed", 3}}}}});
  LevelSession& s = open("Level_1", scene);
  s.run(3);  // the first frame has no length; the next two hold one fixed step
  for (const auto& f : followers) {
    engine::SceneObject* rider = s.engine().world().findByPath(std::string("Rider_") + f.type);
    ASSERT_NE(rider, nullptr) << f.type;
    auto* follower = dynamic_cast<PointFollower*>(rider->getComponent(f.type));
    ASSERT_NE(follower, nullptr) << f.type;
    EXPECT_EQ(follower->Motion_Type, Follow_Type::Lerp) << f.type;
    EXPECT_EQ(follower->Speed, 3) << f.type;
    // A fixed length would be 3 × a frame or step: 0.06 at the most.
    const float x = rider->transform().position().x;
    // With speed 3 and a frame of 1/60 s the fraction is 0.05, about 5 of the 100 units to B in
    // one move. The upper bound rules out a jump straight to B.
    EXPECT_GT(x, 3) << f.type;
    EXPECT_LT(x, 30) << f.type;
  }
}

}  // namespace
}  // namespace zorvik_test
