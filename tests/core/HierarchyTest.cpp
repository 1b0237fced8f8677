#include <gtest/gtest.h>
#include <ostream>

#include "core/EngineFixture.h"

namespace {

using engine::Vec3;

TEST(Hierarchy, FindByPathAndDepthFirstSearchIncludingInactive) {
  zorvik_test::EngineFixture fx;
  auto& w = fx.world();
  auto& group = w.createObject("Group");
  auto& bowls = w.createObject("Bowls", &group);
  auto& bowl1 = w.createObject("Bowl_1", &bowls);
  auto& colliders = w.createObject("The_Bowl_With_Colliders", &bowl1);
  auto& spawn = w.createObject("eggSpawnPoint", &colliders);
  auto& other = w.createObject("Other", &group);
  auto& deepSpawn = w.createObject("eggSpawnPoint", &other);
  other.setActive(false);

  EXPECT_EQ(w.findByPath("Group/Bowls/Bowl_1/The_Bowl_With_Colliders"), &colliders);
  EXPECT_EQ(w.findByPath("Group/Bowls/Bowl_9"), nullptr);
  EXPECT_EQ(group.find("Bowls/Bowl_1"), &bowl1);
  // Depth first, children in order: the first bowl's spawn point comes before Other's.
  EXPECT_EQ(group.findDescendant("eggSpawnPoint"), &spawn);
  EXPECT_EQ(other.findDescendant("eggSpawnPoint"), &deepSpawn);  // inactive objects are searched
  EXPECT_EQ(group.findDescendant("Group"), &group);              // the object itself first
  EXPECT_EQ(group.findDescendant("Nothing"), nullptr);
}

TEST(Hierarchy, SiblingOrder) {
  zorvik_test::EngineFixture fx;
  auto& w = fx.world();
  auto& canvas = w.createObject("Canvas");
  auto& a = w.createObject("A", &canvas);
  auto& b = w.createObject("B", &canvas);
  auto& c = w.createObject("C", &canvas);
  a.setAsLastSibling();
  EXPECT_EQ(canvas.child(0), &b);
  EXPECT_EQ(canvas.child(2), &a);
  // The "next-to-last place": above every sibling but the last.
  b.setSiblingIndex(static_cast<int>(canvas.childCount()) - 2);
  EXPECT_EQ(canvas.child(0), &c);
  EXPECT_EQ(canvas.child(1), &b);
  EXPECT_EQ(b.siblingIndex(), 1);
}

struct EulerCase {
  Vec3 degrees;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const EulerCase& c, std::ostream* os) {
  *os << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z;
}

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
  zorvik_test::EngineFixture fx;
  auto& o = fx.world().createObject("O");
  o.transform().setEulerAngles(GetParam().degrees);
  const Vec3 back = o.transform().eulerAngles();
  const Vec3 expected(engine::math::wrapDegrees(GetParam().degrees.x),
                      engine::math::wrapDegrees(GetParam().degrees.y),
                      engine::math::wrapDegrees(GetParam().degrees.z));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    EXPECT_LT(back[i], 360.0f);
    const float diff = std::fmod(std::abs(back[i] - expected[i]) + 180.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(diff, 0.0f, 0.01f) << "axis " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{10, 20, 30}},
                                           EulerCase{{-30, 0, 0}}, EulerCase{{0, -90, 0}},
                                           EulerCase{{45, 135, 270}}, EulerCase{{80, 350, 5}}));

TEST(Hierarchy, EulerOrderIsZThenXThenY) {
  // Rotating z by 90 then y by 90: the local X axis goes to world Y, then stays (about Y
  // it is... y-up is unchanged by a Y turn).
  const engine::Quat q = engine::math::fromEuler({0, 90, 90});
  const Vec3 x = q * Vec3(1, 0, 0);
  EXPECT_NEAR(x.y, 1.0f, 1e-5f);
  const Vec3 z = q * Vec3(0, 0, 1);
  EXPECT_NEAR(z.x, 1.0f, 1e-5f);  // forward turned right by the Y turn
}

TEST(Hierarchy, WorldTransformsFollowParents) {
  zorvik_test::EngineFixture fx;
  auto& w = fx.world();
  auto& parent = w.createObject("P");
  auto& child = w.createObject("C", &parent);
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  child.transform().setLocalPosition({0, 0, 1});  // one unit forward of the parent
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  const auto stamp = child.transform().changeStamp();
  parent.transform().setPosition({0, 0, 0});
  EXPECT_GT(child.transform().changeStamp(), stamp);
  // Reparenting keeps the world position by default.
  child.setParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-5f);
}

TEST(Hierarchy, LookAtPointsForwardAtTheTarget) {
  zorvik_test::EngineFixture fx;
  auto& o = fx.world().createObject("Camera");
  o.transform().setPosition({0, 5, -10});
  o.transform().lookAt({0, 5, 0});
  EXPECT_NEAR(o.transform().forward().z, 1.0f, 1e-5f);
  o.transform().lookAt({10, 5, -10});
  EXPECT_NEAR(o.transform().forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(o.transform().up().y, 1.0f, 1e-5f);
}

TEST(Hierarchy, RotateAboutOwnAxes) {
  zorvik_test::EngineFixture fx;
  auto& o = fx.world().createObject("Cannon");
  o.transform().setEulerAngles({0, 90, 0});
  o.transform().rotate({-90, 0, 0});  // pitch up about its own X axis
  EXPECT_NEAR(o.transform().forward().y, 1.0f, 1e-5f);
}

}  // namespace
