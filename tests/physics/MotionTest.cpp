/*
 * Drops, shoots, pushes, teleports and re-parents bodies, then checks where they end up and which
 * contacts were reported. Each test sets a scene up through the fixture, changes transforms or
 * queues forces, and runs fixed steps before reading anything back, since the simulation moves
 * only in those steps. Contact tests read the messages from a Recorder on each of the two objects,
 * so both sides of one collision can be compared.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "physics/PhysicsFixture.h"
#include "physics/Recorder.h"

namespace {

using namespace engine;
using zorvik_test::PhysicsFixture;
using zorvik_test::Recorder;

struct WallCase {
  const char* name;
  bool kinematicWall;
  float speed;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class FastEgg : public ::testing::TestWithParam<WallCase> {};

TEST_P(FastEgg, DoesNotTunnelThroughAThinWall) {
  PhysicsFixture fx;
  auto& wall = fx.box("Wall", {10, 0, 0}, {0.2f, 4, 4});
  if (GetParam().kinematicWall) wall.addComponent<RigidBody>().setKinematic(true);
  auto& egg = fx.ball("The_Egg(Clone)", {0, 0, 0}, 0.25f);
  auto* rb = egg.getComponent<RigidBody>();
  rb->setUseGravity(false);
  // As a cannon shot: a one-step force along the barrel.
  rb->addForce({GetParam().speed * 1.0f / 0.02f, 0, 0});
  // With mass 1, a force of 150 / 0.02 = 7500 gives exactly 150. The egg has then moved at most 6
  // units and is still short of the wall's face at 9.9, so the speed can be read before any
  // impact.
  fx.steps(1);
  ASSERT_NEAR(rb->velocity().x, GetParam().speed, 1e-2f);
  for (int i = 0; i < 30; ++i) {
    fx.steps(1);
    ASSERT_LT(egg.transform().position().x, 10.0f) << "passed the wall at step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Walls, FastEgg,
                         ::testing::Values(WallCase{"Static150", false, 150},
                                           WallCase{"Kinematic150", true, 150},
                                           WallCase{"Static300", false, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Motion, SolidContactStartsOnceWithNormalAndImpactVelocity) {
  PhysicsFixture fx;
  auto& ground = fx.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  auto& groundLog = ground.addComponent<Recorder>();
  auto& egg = fx.ball("The_Egg(Clone)", {0, 2, 0});
  auto& eggLog = egg.addComponent<Recorder>();
  // Four seconds cover the fall of about 0.55 s and a long rest on the ground, so a contact
  // reported again while resting would push the counts above 1.
  fx.steps(200);
  ASSERT_EQ(eggLog.count('C'), 1);
  ASSERT_EQ(groundLog.count('C'), 1);
  EXPECT_EQ(eggLog.entries[0].other, "Ground");
  EXPECT_EQ(groundLog.entries[0].other, "The_Egg(Clone)");
  const Collision& c = eggLog.collisions[0];
  // The normal points from the other object towards the receiver: up for the egg, down for the
  // ground.
  EXPECT_NEAR(c.normal.y, 1, 1e-3f);
  EXPECT_NEAR(c.point.y, 0, 0.05f);
  // Fallen 1.5 units: about 5.4 units per second, seen as the ground coming up.
  EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
  // The ground hears the same impact from its own side, so velocity and normal both change sign.
  EXPECT_NEAR(groundLog.collisions[0].relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(groundLog.collisions[0].normal.y, -1, 1e-3f);
}

TEST(Motion, KinematicMovedByTransformPushesTheEgg) {
  for (bool withBody : {true, false}) {
    SCOPED_TRACE(withBody ? "kinematic body" : "moved static collider");
    PhysicsFixture fx;
    fx.box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    auto& egg = fx.ball("The_Egg(Clone)", {0, 0.5f, 0});
    auto& pusher = fx.box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    if (withBody) pusher.addComponent<RigidBody>().setKinematic(true);
    fx.steps(50);
    for (int i = 0; i < 100; ++i) {  // 2 units per second for 2 s
      // The pusher is moved by its transform alone and is given no velocity; it goes from −2 to 2
      // in steps of 0.04.
      pusher.transform().setPosition({-2 + 0.04f * (i + 1), 0.5f, 0});
      fx.steps(1);
    }
    const float eggX = egg.transform().position().x;
    EXPECT_GT(eggX, 2 - 1.0f - 0.05f) << "pushed ahead of the pusher's face";
    // Half the pusher's width plus the egg's radius is 0.5 + 0.5 = 1, so touching centres are 1
    // apart; 0.1 is left for contact slack.
    EXPECT_GT(eggX - pusher.transform().position().x, 0.9f) << "not overlapping it";
  }
}

TEST(Motion, TeleportKeepsVelocityAndWakes) {
  PhysicsFixture fx;
  fx.box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& egg = fx.ball("The_Egg(Clone)", {0, 0.5f, 0});
  auto* rb = egg.getComponent<RigidBody>();
  fx.steps(200);
  // The test means something only if the egg has really fallen asleep, so it stops here otherwise.
  ASSERT_TRUE(rb->isSleeping());
  egg.transform().setPosition({3, 4, 0});
  fx.steps(1);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_NEAR(egg.transform().position().x, 3, 1e-4f);
  EXPECT_LT(egg.transform().position().y, 4);

  auto* flyer = fx.ball("Flyer", {-5, 5, 0}).getComponent<RigidBody>();
  flyer->setUseGravity(false);
  flyer->setVelocity({1, 0, 0});
  fx.steps(1);
  flyer->object().transform().setPosition({-5, 8, 0});
  fx.steps(1);
  EXPECT_NEAR(flyer->velocity().x, 1, 1e-5f);
  // Only the step after the teleport counts: the move put x back to −5, and 1 × 0.02 is added to
  // that.
  EXPECT_NEAR(flyer->object().transform().position().x, -5 + 0.02f, 1e-4f);
}

TEST(Motion, ForceWakesASleepingBody) {
  PhysicsFixture fx;
  fx.box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* rb = fx.ball("The_Egg(Clone)", {0, 0.5f, 0}).getComponent<RigidBody>();
  fx.steps(200);
  ASSERT_TRUE(rb->isSleeping());
  rb->addForce({0, 5500, 0});
  fx.steps(1);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_GT(rb->velocity().y, 100);
}

TEST(Motion, PassiveAndActiveEggStates) {
  // Passive: no gravity, kinematic, held by a parent; active again it falls.
  PhysicsFixture fx;
  auto& barrel = fx.world().createObject("Barrel");
  barrel.transform().setPosition({0, 5, 0});
  auto& egg = fx.ball("The_Egg(Clone)", {0, 5, 0});
  auto* rb = egg.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->setKinematic(true);
  egg.setParent(&barrel, false);
  egg.transform().setLocalPosition({0, 0, 0});
  for (int i = 0; i < 20; ++i) {
    barrel.transform().rotate({0, 0, 3});
    fx.steps(1);
  }
  // The egg sits at the barrel's own origin, so 20 turns of 3 degrees tilt it by 60 degrees
  // without moving it.
  EXPECT_NEAR(egg.transform().position().y, 5, 1e-4f);
  // Detached before it becomes dynamic, and keeping its world pose, so its own up axis still
  // matches the barrel's when the relative force is applied.
  egg.setParent(nullptr, true);
  rb->setKinematic(false);
  rb->setUseGravity(true);
  rb->setConstraints(kConstraintsNone);
  rb->addRelativeForce({0, 7500, 0});  // along the turned barrel
  fx.steps(1);
  const Vec3 dir = barrel.transform().up();
  // 7500 × 0.02 = 150 along the barrel; one step of gravity takes off about 0.1 of that at 60
  // degrees, well inside the tolerance.
  EXPECT_NEAR(glm::dot(rb->velocity(), dir), 150, 0.5f);
}

}  // namespace
