#include <gtest/gtest.h>
#include <ostream>

#include "physics/PhysicsFixture.h"

namespace {

using namespace engine;
using zorvik_test::ellipsoid;
using zorvik_test::latheBowl;
using zorvik_test::PhysicsFixture;

SceneObject& makeBowl(PhysicsFixture& fx, Vec3 position, bool kinematicBody) {
  auto& bowl = fx.world().createObject("The_Bowl_With_Colliders");
  bowl.transform().setPosition(position);
  if (kinematicBody) bowl.addComponent<RigidBody>().setKinematic(true);
  bowl.addComponent<MeshCollider>().setMesh(latheBowl());
  return bowl;
}

SceneObject& makeEgg(PhysicsFixture& fx, Vec3 position, bool convexEgg) {
  auto& egg = fx.world().createObject("The_Egg(Clone)");
  egg.transform().setPosition(position);
  if (convexEgg) {
    auto& hull = egg.addComponent<MeshCollider>();
    hull.setConvex(true);
    hull.setMesh(ellipsoid({0.25f, 0.35f, 0.25f}));
  } else {
    egg.addComponent<SphereCollider>().setRadius(0.3f);
  }
  auto& rb = egg.addComponent<RigidBody>();
  rb.setMass(1);
  // A perfect ball rolls on for a long time; its template gives it rolling losses.
  if (!convexEgg) {
    rb.setAngularDrag(2);
    rb.setDrag(0.5f);
  }
  return egg;
}

struct BowlCase {
  const char* name;
  bool kinematicBowl;
  bool convexEgg;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const BowlCase& c, std::ostream* os) { *os << c.name; }

class EggInBowl : public ::testing::TestWithParam<BowlCase> {};

TEST_P(EggInBowl, DroppedEggComesToRestInside) {
  PhysicsFixture fx;
  makeBowl(fx, {0, 0, 0}, GetParam().kinematicBowl);
  auto& egg = makeEgg(fx, {0.7f, 2, -0.4f}, GetParam().convexEgg);
  auto* rb = egg.getComponent<RigidBody>();
  float lowest = 10;
  for (int i = 0; i < 750; ++i) {  // 15 s
    fx.steps(1);
    lowest = std::min(lowest, egg.transform().position().y);
  }
  const Vec3 p = egg.transform().position();
  EXPECT_GT(lowest, 0.0f) << "never sank through the bowl";
  EXPECT_LT(glm::length(Vec3(p.x, 0, p.z)), 0.5f) << "settled near the bottom";
  EXPECT_LT(p.y, 0.6f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Bowls, EggInBowl,
                         ::testing::Values(BowlCase{"StaticBowlBallEgg", false, false},
                                           BowlCase{"KinematicBowlBallEgg", true, false},
                                           BowlCase{"StaticBowlEllipsoidEgg", false, true},
                                           BowlCase{"KinematicBowlEllipsoidEgg", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EggInBowl, ConcaveMeshIsRefusedOnADynamicBody) {
  PhysicsFixture fx;
  log::setStderrEnabled(false);
  log::startCapture();
  auto& o = fx.world().createObject("Bad");
  o.addComponent<RigidBody>();
  o.addComponent<MeshCollider>().setMesh(latheBowl());
  const auto entries = log::stopCapture();
  log::setStderrEnabled(true);
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.back().message.find("concave"), std::string::npos);
  fx.steps(5);  // and the world keeps running
  EXPECT_LT(o.transform().position().y, 0);
}

// The egg lies in a bowl that travels along a path (moved by setting its transform in
// each fixed step, as path followers do); parented to the bowl it rides along.
struct Carrier : Component {
  ZK_COMPONENT(Carrier)
 public:
  Vec3 start{0, 0, 0};
  float t = 0;
  void fixedUpdate() override {
    t += static_cast<float>(time().deltaTime());
    // Across, up and down, and turning a little: a Ping_Bong style rail with a tilt.
    transform().setPosition(start + Vec3(2.0f * t, 0.5f * std::sin(t * 2), 0));
    transform().setEulerAngles({0, 20 * t, 0});
  }
};

class RidingBowl : public ::testing::TestWithParam<bool> {};

TEST_P(RidingBowl, EggParentedToAMovingBowlRidesWithIt) {
  const bool kinematicBowl = GetParam();
  PhysicsFixture fx;
  auto& bowl = makeBowl(fx, {0, 1, 0}, kinematicBowl);
  auto& egg = makeEgg(fx, {0.2f, 2, 0}, true);
  fx.steps(400);  // settle
  const Vec3 restLocal = bowl.transform().inverseTransformPoint(egg.transform().position());
  ASSERT_LT(restLocal.y, 0.5f);
  egg.setParent(&bowl, true);  // as the bowl trigger does when the egg lands
  auto& carrier = bowl.addComponent<Carrier>();
  carrier.start = bowl.transform().position();
  float worst = 0;
  for (int i = 0; i < 150; ++i) {  // 3 s, 6 units along the path
    fx.steps(1);
    const Vec3 local = bowl.transform().inverseTransformPoint(egg.transform().position());
    worst = std::max(worst, glm::length(local - restLocal));
  }
  EXPECT_GT(bowl.transform().position().x, 5.5f);
  EXPECT_LT(worst, 0.25f) << "the egg stays in the bowl while it travels";
  // Released and tossed, it leaves with its own velocity, not the bowl's.
  egg.setParent(nullptr, true);
  bowl.getComponent<Carrier>()->setEnabled(false);
  auto* rb = egg.getComponent<RigidBody>();
  rb->addForce({0, 5500, 0});
  fx.steps(1);
  EXPECT_NEAR(rb->velocity().y, 110 - 9.81f * 0.02f, 1.0f);
  EXPECT_LT(std::abs(rb->velocity().x), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Bowls, RidingBowl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "KinematicBowl" : "StaticBowl"; });

}  // namespace
