// Path orders and the routine follower on a bare engine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "zorvik/level/Follow_Path.h"
#include "zorvik/level/LevelComponents.h"
#include "zorvik/level/PathEnumerator.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

namespace {

struct OrderCase {
  const char* name;
  int points;
  PathEnumerator::Order order;
  std::vector<int> expected;
};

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
    seen.push_back(it.current() ? it.index() : -1);
    it.advance();
  }
  EXPECT_EQ(seen, c.expected) << c.name;
}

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

TEST_F(FollowPathRun, ZeroLengthPathJumpsWithoutNaN) {
  build({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 10, true);
  e.runGameSeconds(1);
  EXPECT_FALSE(std::isnan(at().x));
  EXPECT_NEAR(at().y, 2, 1e-5);
}

TEST_F(FollowPathRun, ZeroSpeedStandsStill) {
  build({{0, 0, 0}, {5, 0, 0}}, 0, false);
  e.runGameSeconds(1);
  EXPECT_FALSE(std::isnan(at().x));
  EXPECT_EQ(at().x, 0);
}

}  // namespace
