#include <gtest/gtest.h>

#include <cstring>

#include "core/EngineFixture.h"

namespace {

using namespace engine;

// Moves by game time, turns in fixed steps, and a routine re-targets it now and then.
class Wanderer : public Component {
  ZK_COMPONENT(Wanderer)
 public:
  Vec3 velocity{1, 0.5f, 0};
  void fixedUpdate() override { transform().rotate({0, 7.5f, 0}); }
  void update() override {
    transform().translate(velocity * static_cast<float>(time().deltaTime()), Space::World);
  }
  void start() override { startRoutine(retarget(this)); }
  static Routine retarget(Wanderer* self) {
    for (int i = 0;; ++i) {
      co_await WaitSeconds{0.37};
      self->velocity = Vec3(std::sin(i * 1.3f), std::cos(i * 0.7f), 0.25f * i);
    }
  }
};

std::uint64_t runAndHash() {
  zorvik_test::EngineFixture fx;
  for (int i = 0; i < 20; ++i) {
    auto& o = fx.world().createObject("W" + std::to_string(i));
    o.transform().setPosition({float(i), 0, 0});
    o.addComponent<Wanderer>();
  }
  fx.engine->runFrames(120);
  fx.engine->time().setTimeScale(0.5);
  fx.engine->runFrames(120);
  std::uint64_t hash = 1469598103934665603ull;
  for (SceneObject* o : fx.world().roots()) {
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

TEST(Determinism, SameSceneSameInputsSameResult) { EXPECT_EQ(runAndHash(), runAndHash()); }

}  // namespace
