// The quick box/sphere overlap answers must be the ones Bullet's full test gives: anything
// it is not sure of is left to Bullet, and that must stay rare for it to save time.
#include "engine/physics/QuickOverlap.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::detail::QuickOverlap;
using Result = QuickOverlap::Result;

// Bullet's own answer, as the trigger tests ask it: a contact point at distance <= 0.
struct BulletOverlap : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) found = true;
    return 0;
  }
};

class QuickOverlapTest : public ::testing::Test {
 protected:
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  // Boxes get the margin the engine's box colliders use.
  btCollisionObject& box(const btVector3& half, const btVector3& at,
                         const btQuaternion& turn = {0, 0, 0, 1}) {
    auto shape = std::make_unique<btBoxShape>(half);
    shape->setMargin(std::min<btScalar>(0.04f, std::min({half.x(), half.y(), half.z()}) * 0.5f));
    return object(std::move(shape), at, turn);
  }
  btCollisionObject& sphere(btScalar radius, const btVector3& at) {
    return object(std::make_unique<btSphereShape>(radius), at, {0, 0, 0, 1});
  }
  btCollisionObject& object(std::unique_ptr<btCollisionShape> shape, const btVector3& at,
                            const btQuaternion& turn) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(turn, at));
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(o));
    return *objects.back();
  }
  bool bullet(btCollisionObject& a, btCollisionObject& b) {
    BulletOverlap result;
    world.contactPairTest(&a, &b, result);
    return result.found;
  }
};

TEST_F(QuickOverlapTest, ClearCasesAreAnsweredAndNearOnesLeftToBullet) {
  const btScalar s = std::sqrt(btScalar(1) / 3);  // the cube's diagonal, unit length
  const btQuaternion turned(btVector3(0, 1, 0), SIMD_PI / 4);
  struct Case {
    const char* what;
    bool sphere;
    btVector3 half;  // the second box's half extents, or (radius, -, -)
    btVector3 at;
    btQuaternion turn;
    Result expected;
  };
  // The first shape is always a 2 × 2 × 2 box at the origin (margin 0.04).
  const std::vector<Case> cases = {
      {"box deep inside", false, {0.2f, 0.2f, 0.2f}, {0.3f, 0, 0}, {0, 0, 0, 1}, Result::Overlapping},
      {"box far away", false, {0.5f, 0.5f, 0.5f}, {4, 0, 0}, {0, 0, 0, 1}, Result::Apart},
      {"box 0.01 into a face", false, {0.5f, 0.5f, 0.5f}, {1.49f, 0, 0}, {0, 0, 0, 1}, Result::Overlapping},
      {"box 0.01 off a face", false, {0.5f, 0.5f, 0.5f}, {1.51f, 0, 0}, {0, 0, 0, 1}, Result::Apart},
      {"box touching a face", false, {0.5f, 0.5f, 0.5f}, {1.5f, 0, 0}, {0, 0, 0, 1}, Result::Unsure},
      {"turned box beside a corner", false, {0.5f, 0.5f, 0.5f}, {1.72f, 0, 1.72f}, turned, Result::Apart},
      {"turned box edge into a face", false, {0.5f, 0.5f, 0.5f}, {1.6f, 0, 0}, turned, Result::Overlapping},
      {"sphere inside", true, {0.3f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0, 1}, Result::Overlapping},
      {"sphere 0.01 off a face", true, {0.3f, 0, 0}, {0, 1.31f, 0}, {0, 0, 0, 1}, Result::Apart},
      // Inside the sharp corner but outside the rounded one: only Bullet can tell.
      {"sphere in the sharp corner",
       true,
       {0.1f, 0, 0},
       btVector3(1, 1, 1) * (1 + 0.095f * s),
       {0, 0, 0, 1},
       Result::Unsure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    btCollisionObject& a = box({1, 1, 1}, {0, 0, 0});
    btCollisionObject& b = c.sphere ? sphere(c.half.x(), c.at) : box(c.half, c.at, c.turn);
    EXPECT_EQ(QuickOverlap::test(a, b), c.expected);
    EXPECT_EQ(QuickOverlap::test(b, a), c.expected);
    if (c.expected != Result::Unsure) {
      EXPECT_EQ(bullet(a, b), c.expected == Result::Overlapping);
    }
  }
  // The corner case is apart for Bullet, though the sharp shapes overlap.
  btCollisionObject& cube = box({1, 1, 1}, {0, 0, 0});
  btCollisionObject& ball = sphere(0.1f, btVector3(1, 1, 1) * (1 + 0.095f * s));
  EXPECT_FALSE(bullet(cube, ball));
}

TEST_F(QuickOverlapTest, OtherShapesAreLeftToBullet) {
  btCollisionObject& cube = box({1, 1, 1}, {0, 0, 0});
  btCollisionObject& capsule = object(std::make_unique<btCapsuleShape>(0.2f, 1.0f), {0, 0, 0}, {0, 0, 0, 1});
  auto compound = std::make_unique<btCompoundShape>();
  auto child = std::make_unique<btSphereShape>(0.2f);
  compound->addChildShape(btTransform::getIdentity(), child.get());
  shapes.push_back(std::move(child));
  btCollisionObject& group = object(std::move(compound), {5, 0, 0}, {0, 0, 0, 1});
  EXPECT_EQ(QuickOverlap::test(cube, capsule), Result::Unsure);
  EXPECT_EQ(QuickOverlap::test(group, cube), Result::Unsure);
}

// Random boxes and spheres around a trigger-sized box: every answer given agrees with Bullet,
// and few are left to it.
TEST_F(QuickOverlapTest, AgreesWithBulletOnRandomPairs) {
  std::mt19937 random(18);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.02f, 1.5f);
  int unsure = 0;
  constexpr int kPairs = 4000;
  for (int i = 0; i < kPairs; ++i) {
    auto turn = [&] {
      btQuaternion q(unit(random), unit(random), unit(random), unit(random));
      return q.length2() > 1e-4f ? q.normalized() : btQuaternion(0, 0, 0, 1);
    };
    auto place = [&] { return btVector3(unit(random), unit(random), unit(random)) * 3; };
    auto shape = [&]() -> btCollisionObject& {
      if (random() % 3 == 0) return sphere(size(random) * 0.5f, place());
      return box({size(random), size(random), size(random)}, place(), turn());
    };
    btCollisionObject& a = shape();
    btCollisionObject& b = shape();
    const Result quick = QuickOverlap::test(a, b);
    if (quick == Result::Unsure) {
      ++unsure;
      continue;
    }
    ASSERT_EQ(bullet(a, b), quick == Result::Overlapping) << "pair " << i;
  }
  EXPECT_LT(unsure, kPairs / 50);
}

}  // namespace
