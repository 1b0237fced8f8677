/*
 * Checks the questions asked of the physics world from outside the simulation: rays, pointer
 * presses and particle segments. Most tests share one row of three boxes, whose different layers
 * and trigger flag let a mask or flag decide which box answers. Rays return hits directly, while
 * pointer and particle events are read from Recorders placed on the boxes.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "engine/physics/PointerRaycaster.h"
#include "physics/PhysicsFixture.h"
#include "physics/Recorder.h"

namespace {

using namespace engine;
using zorvik_test::PhysicsFixture;
using zorvik_test::Recorder;

// Unit boxes along +Z at 2, 4 and 6; the middle one on layer 5, the last a trigger.
struct Row {
  // Owns the engine and through it the world, so the three object pointers below are good only as
  // long as this Row lives.
  PhysicsFixture fx;
  SceneObject *a, *b, *c;
  Row() {
    a = &fx.box("A", {0, 0, 2}, {1, 1, 1});
    b = &fx.box("B", {0, 0, 4}, {1, 1, 1});
    b->setLayer(5);
    c = &fx.box("C", {0, 0, 6}, {1, 1, 1}, true);
  }
};

struct RayCase {
  const char* name;
  int mask;
  float length;
  bool hitTriggers;
  const char* firstHit;  // nullptr: no hit
  float distance;
  // Counts what raycastAll returns for the same mask, length and trigger flag.
  std::size_t allHits;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class Raycasts : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycasts, FirstAndAllHits) {
  Row row;
  const RayCase& k = GetParam();
  RayHit hit;
  // The direction has length 3 on purpose: distances must still come out in world units, 1.5 to
  // A's near face (2 − 0.5), not a third of that.
  const bool found = row.fx.physics->raycast({0, 0, 0}, {0, 0, 3}, k.length, hit, k.mask, k.hitTriggers);
  ASSERT_EQ(found, k.firstHit != nullptr);
  if (found) {
    EXPECT_EQ(hit.object()->name(), k.firstHit);
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, k.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  }
  const auto all = row.fx.physics->raycastAll({0, 0, 0}, {0, 0, 1}, k.length, k.mask, k.hitTriggers);
  EXPECT_EQ(all.size(), k.allHits);
  // Hits must come sorted from near to far; the boxes do not touch, so no two distances are equal.
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
}

// TooShort ends at 1.4, just before A's face at 1.5. NoTriggers loses only C, so two hits remain.
INSTANTIATE_TEST_SUITE_P(Cases, Raycasts,
                         ::testing::Values(RayCase{"Everything", ~0, 100, true, "A", 1.5f, 3},
                                           RayCase{"NotLayer0", 1 << 5, 100, true, "B", 3.5f, 1},
                                           RayCase{"TooShort", ~0, 1.4f, true, nullptr, 0, 0},
                                           RayCase{"NoTriggers", ~0, 100, false, "A", 1.5f, 2},
                                           RayCase{"OnlyLayer3", 1 << 3, 100, true, nullptr, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, InactiveObjectsAndDisabledCollidersAreNotHit) {
  Row row;
  RayHit hit;
  // No step is run between these changes and the rays, so each change must show in the very next
  // query.
  row.a->setActive(false);
  ASSERT_TRUE(row.fx.physics->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object()->name(), "B");
  row.b->getComponent<BoxCollider>()->setEnabled(false);
  ASSERT_TRUE(row.fx.physics->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object()->name(), "C");
  row.a->setActive(true);
  ASSERT_TRUE(row.fx.physics->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object()->name(), "A");
  EXPECT_FALSE(row.fx.physics->raycast({0, 0, 0}, {0, 0, 0}, 100, hit)) << "no direction, no hit";
}

TEST(Raycast, HitsAMovedColliderWhereItIsAfterTheStep) {
  Row row;
  row.a->transform().setPosition({0, 0, 1});
  // The ray is cast only after a step has carried the new transform into the physics world; A's
  // near face is then at 1 − 0.5 = 0.5.
  row.fx.steps(1);
  RayHit hit;
  ASSERT_TRUE(row.fx.physics->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

TEST(PointerRaycaster, DownUpAndClickOnTheSameCollider) {
  Row row;
  auto& onA = row.a->addComponent<Recorder>();
  auto& onB = row.b->addComponent<Recorder>();
  PointerRaycaster pointer(*row.fx.physics);
  const Ray atA{{0, 0, -5}, {0, 0, 1}};
  // Comes from beyond the row, so it meets C's face at 6.5 before B's at 4.5.
  const Ray atB{{0, 0, 10}, {0, 0, -1}};
  const Ray nowhere{{0, 0, 0}, {0, 1, 0}};
  EXPECT_TRUE(pointer.pointerDown(atA));
  EXPECT_TRUE(pointer.pointerUp(atA));
  EXPECT_EQ(onA.count('D'), 1);
  EXPECT_EQ(onA.count('U'), 1);
  EXPECT_EQ(onA.count('K'), 1);
  // Pressed on A, released elsewhere: A hears the up but no click.
  pointer.pointerDown(atA);
  pointer.pointerUp(nowhere);
  EXPECT_EQ(onA.count('U'), 2);
  EXPECT_EQ(onA.count('K'), 1);
  EXPECT_FALSE(pointer.pointerDown(nowhere));
  // The press before it hit nothing, so there is no held object to tell, even though this ray does
  // reach A.
  EXPECT_FALSE(pointer.pointerUp(atA));
  EXPECT_EQ(onA.count('D'), 2);
  // The ray from the far side reaches the trigger C first; B gets nothing.
  pointer.pointerDown(atB);
  pointer.pointerUp(atB);
  EXPECT_EQ(onB.entries.size(), 0u);
  // B is on layer 5 and C is not, so the same ray now passes C and clicks B.
  pointer.setLayerMask(1 << 5);
  pointer.pointerDown(atB);
  pointer.pointerUp(atB);
  EXPECT_EQ(onB.count('K'), 1);
}

TEST(PointerRaycaster, ObjectDestroyedWhileHeldGetsNothing) {
  Row row;
  PointerRaycaster pointer(*row.fx.physics);
  ASSERT_TRUE(pointer.pointerDown({{0, 0, -5}, {0, 0, 1}}));
  // Destroyed at once, not at the end of a frame, so the release comes when the pressed object no
  // longer exists.
  row.fx.world().destroyImmediate(*row.a);
  EXPECT_FALSE(pointer.pointerUp({{0, 0, -5}, {0, 0, 1}}));
}

TEST(Particles, SegmentHitsSolidsAndTheColliderHearsTheSystem) {
  Row row;
  auto& onB = row.b->addComponent<Recorder>();
  auto& system = row.fx.world().createObject("Air_Blower_Particles");
  RayHit hit;
  EXPECT_FALSE(row.fx.physics->particleHit({0, 0, 0}, {0, 0, 1}, ~0, hit)) << "stops short of A";
  // Starts past A, which ends at 2.5, and meets B's face at 3.5.
  ASSERT_TRUE(row.fx.physics->particleHit({0, 0, 3}, {0, 0, 9}, ~0, hit));
  EXPECT_EQ(hit.object()->name(), "B");
  // Starts behind B, which ends at 4.5, so only the trigger C lies on the segment.
  EXPECT_FALSE(row.fx.physics->particleHit({0, 0, 5}, {0, 0, 9}, ~0, hit))
      << "triggers let particles through";
  // Finding a hit and telling the collider are separate calls: the count of 1 comes from this line
  // alone. It uses the collider found on B, so the miss just before must leave the hit as it was.
  row.fx.physics->notifyParticleCollision(*hit.collider, system);
  ASSERT_EQ(onB.count('P'), 1);
  EXPECT_EQ(onB.entries[0].other, "Air_Blower_Particles");
}

}  // namespace
