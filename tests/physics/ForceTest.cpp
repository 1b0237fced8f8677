/*
 * Checks how forces queued on a rigid body become velocity when the next fixed step runs. Each
 * test builds its own world with 0.02 s steps, queues a push and then steps, so the expected
 * speeds are plain arithmetic on push, mass and step length. Gravity is switched off where it
 * would blur the number and counted in where it matters.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "physics/PhysicsFixture.h"

namespace {

using namespace engine;
using zorvik_test::PhysicsFixture;

struct ModeCase {
  ForceMode mode;
  float mass;
  float expected;  // vertical speed after one 0.02 s step of a push of 10
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass;
}

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, OneStepChangesVelocityAsDocumented) {
  PhysicsFixture fx;
  auto& o = fx.ball("Body", {0, 0, 0}, 0.5f, GetParam().mass);
  auto* rb = o.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->addForce({0, 10, 0}, GetParam().mode);
  EXPECT_FLOAT_EQ(rb->velocity().y, 0) << "queued, not applied at once";
  fx.steps(1);
  EXPECT_NEAR(rb->velocity().y, GetParam().expected, 1e-4f);
  // Nothing is queued before this step, so an unchanged speed shows that the first step used the
  // push up.
  fx.steps(1);
  EXPECT_NEAR(rb->velocity().y, GetParam().expected, 1e-4f) << "a force lasts one step";
}

// A push of 10 on a mass of 2 gives 0.1, 5, 0.2 and 10: Force and Impulse divide by mass, Force
// and Acceleration multiply by the step length.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 2, 10 * 0.02f / 2},
                                           ModeCase{ForceMode::Impulse, 2, 10.0f / 2},
                                           ModeCase{ForceMode::Acceleration, 2, 10 * 0.02f},
                                           ModeCase{ForceMode::VelocityChange, 2, 10}));

TEST(Force, BowlTossOf5500GivesVerticalSpeed110) {
  PhysicsFixture fx;
  auto& o = fx.ball("The_Egg(Clone)", {0, 0, 0});
  auto* rb = o.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->addForce({0, 5500, 0});
  fx.steps(1);
  EXPECT_NEAR(rb->velocity().y, 110, 1e-3f);
  // 2.2 units in the same step that applied the force: velocity is updated first, and the new
  // value moves the body.
  EXPECT_NEAR(o.transform().position().y, 110 * 0.02f, 1e-3f);
}

TEST(Force, GravityAddsItsOwnStep) {
  PhysicsFixture fx;
  auto* rb = fx.ball("Egg", {0, 0, 0}).getComponent<RigidBody>();
  rb->addForce({0, 5500, 0});
  fx.steps(1);
  EXPECT_NEAR(rb->velocity().y, 110 - 9.81f * 0.02f, 1e-3f);
}

TEST(Force, RelativeForceUsesTheBodysOwnAxes) {
  PhysicsFixture fx;
  auto& o = fx.ball("Egg", {0, 0, 0});
  o.transform().setEulerAngles({0, 0, 90});  // local up now points along world −X
  auto* rb = o.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->addRelativeForce({0, 7500, 0});
  rb->addRelativeForce({0, -2000, 0});  // forces queued in one step add up
  fx.steps(1);
  const Vec3 v = rb->velocity();
  // The net 5500 along local up gives 5500 × 0.02 / 1 = 110, turned onto −X.
  EXPECT_NEAR(v.x, -110, 1e-2f);
  EXPECT_NEAR(v.y, 0, 1e-2f);
  EXPECT_NEAR(v.z, 0, 1e-2f);
}

TEST(Force, KinematicBodiesIgnoreForcesAndFrozenAxesStay) {
  PhysicsFixture fx;
  auto* k = fx.ball("K", {0, 0, 0}).getComponent<RigidBody>();
  k->setKinematic(true);
  k->addForce({0, 5500, 0});
  auto* f = fx.ball("F", {5, 0, 0}).getComponent<RigidBody>();
  f->setUseGravity(false);
  f->setConstraints(kFreezePositionY | kFreezeRotation);
  f->addForce({100, 5500, 0}, ForceMode::Impulse);
  fx.steps(2);
  EXPECT_EQ(k->velocity(), Vec3(0));
  EXPECT_FLOAT_EQ(k->object().transform().position().y, 0);
  EXPECT_NEAR(f->velocity().x, 100, 1e-3f);
  EXPECT_FLOAT_EQ(f->velocity().y, 0);
}

TEST(Force, AccelerationModeLiftIsMassIndependent) {
  // The castle egg's lift: 78 units/s² each step, whatever its mass.
  for (float mass : {0.5f, 1.0f, 40.0f}) {
    PhysicsFixture fx;
    auto* rb = fx.ball("CastleEgg", {0, 0, 0}, 0.5f, mass).getComponent<RigidBody>();
    for (int i = 0; i < 10; ++i) {
      // Queued afresh before each step because a force lasts only one; ten steps make 0.2 s, so
      // 68.19 × 0.2 is about 13.64.
      rb->addForce({0, 78, 0}, ForceMode::Acceleration);
      fx.steps(1);
    }
    EXPECT_NEAR(rb->velocity().y, (78 - 9.81f) * 0.2f, 1e-3f) << "mass " << mass;
  }
}

}  // namespace
