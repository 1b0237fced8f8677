#include <gtest/gtest.h>

#include <cstring>

#include "physics/PhysicsFixture.h"
#include "physics/Recorder.h"

namespace {

using namespace engine;
using zorvik_test::PhysicsFixture;

// Moves a kinematic platform back and forth every fixed step, as contraptions do.
class Shuttle : public Component {
  ZK_COMPONENT(Shuttle)
 public:
  float t = 0;
  void fixedUpdate() override {
    t += static_cast<float>(time().deltaTime());
    transform().setPosition({3 * std::sin(t), 0.25f, 0});
  }
};

std::uint64_t runAndHash(PhysicsFixture& fx) {
  const std::int64_t firstStep = fx.physics->stepCount();
  auto& bowl = fx.world().createObject("Bowl");
  bowl.addComponent<MeshCollider>().setMesh(zorvik_test::latheBowl(4, 2));
  fx.box("Shuttle", {0, 0.25f, 0}, {1, 0.5f, 1}).addComponent<Shuttle>();
  fx.box("Zone", {0, 1, 0}, {2, 2, 2}, true).addComponent<zorvik_test::Recorder>();
  for (int i = 0; i < 12; ++i) {
    auto& egg = fx.ball("Egg" + std::to_string(i), {-2.5f + 0.45f * i, 3 + 0.3f * i, 0.2f * (i % 3)}, 0.2f);
    egg.getComponent<RigidBody>()->addForce({40.0f * (i % 4), 0, 25.0f}, ForceMode::Impulse);
  }
  fx.steps(500);
  std::uint64_t hash = 1469598103934665603ull;
  for (SceneObject* o : fx.world().roots()) {
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
  }
  for (const auto& e : fx.world().findByName("Zone")->getComponent<zorvik_test::Recorder>()->entries)
    hash = (hash ^ static_cast<std::uint64_t>(e.kind * 131 + (e.step - firstStep))) * 1099511628211ull;
  return hash;
}

std::uint64_t runAndHash() {
  PhysicsFixture fx;
  return runAndHash(fx);
}

TEST(Determinism, TwoFreshWorldsGiveIdenticalPositions) { EXPECT_EQ(runAndHash(), runAndHash()); }

// Everything is cleared away (as a scene load does) and the same things built again: they
// move exactly as in a world that has never run anything.
TEST(Determinism, AWorldClearedAndFilledAgainPlaysAsAFreshOne) {
  const std::uint64_t fresh = runAndHash();
  PhysicsFixture fx;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(runAndHash(fx), fresh) << "round " << round;
    for (SceneObject* o : fx.world().roots()) fx.world().destroy(*o);
    fx.steps(1 + round);  // and the empty world runs on a little, differently each time
    ASSERT_EQ(fx.physics->colliderCount(), 0u);
  }
}

}  // namespace
