/*
 * Steps particle systems through engine frames or by hand and checks emission, ageing, time
 * scaling, gravity and collisions. Each test takes a one-burst system from a shared helper,
 * overrides what it needs, advances time and reads the particles. Frame counts rely on the
 * fixture's 1/60 s clock.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace engine;

// Sits on the object that is hit; the argument is the emitter's object, and `from` keeps only the
// latest name.
class HitRecorder : public Component {
  ZK_COMPONENT(HitRecorder)
 public:
  int hits = 0;
  std::string from;
  void onParticleCollision(SceneObject& system) override {
    ++hits;
    from = system.name();
  }
};

// No emission over time and one burst at time 0 give exactly `count` particles. They stay at the
// emitter unless a test adds speed or gravity.
ParticleSystem& burstSystem(World& world, const char* name, int count) {
  auto& ps = world.createObject(name).addComponent<ParticleSystem>();
  ps.rateOverTime = 0;
  ps.bursts = {{0, count}};
  ps.looping = false;
  ps.duration = 0.5f;
  ps.startLifetime = {1, 1};
  ps.startSpeed = {0, 0};
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.shape = ParticleSystem::Shape::Point;
  return ps;
}

TEST(ParticleSystem, BurstsLiveTheirLifetimeAndTheSystemEnds) {
  render_test::RenderFixture f;
  auto& ps = burstSystem(f.world(), "Puff", 20);
  ps.stopAction = ParticleSystem::StopAction::Destroy;
  // The handle can still be asked once the object is destroyed; `ps` must not be used after that.
  const ObjectHandle handle = ps.object().handle();
  f.engine->runFrames(2);  // the first frame of a run has no time
  EXPECT_EQ(ps.particleCount(), 20);
  f.engine->runFrames(40);  // 0.68 s
  EXPECT_EQ(ps.particleCount(), 20);
  EXPECT_FALSE(ps.isPlaying());
  f.engine->runFrames(25);  // past 1 s: all gone, the object destroys itself
  EXPECT_FALSE(handle);
}

TEST(ParticleSystem, UnscaledTimeRunsWhileTheGameIsStopped) {
  render_test::RenderFixture f;
  auto& scaled = burstSystem(f.world(), "Scaled", 5);
  auto& unscaled = burstSystem(f.world(), "Unscaled", 5);
  unscaled.useUnscaledTime = true;
  scaled.startSpeed = unscaled.startSpeed = {2, 2};
  f.engine->time().setTimeScale(0);
  f.engine->runFrames(30);
  EXPECT_EQ(scaled.particleCount(), 0);  // never emitted: no game time passed
  ASSERT_EQ(unscaled.particleCount(), 5);
  EXPECT_GT(glm::length(unscaled.particles()[0].position), 0.5f);
  // Manual simulation ignores the time scale as well.
  scaled.simulate(0.1f);
  EXPECT_EQ(scaled.particleCount(), 5);
}

TEST(ParticleSystem, GravityPullsParticlesDown) {
  render_test::RenderFixture f;
  auto& ps = burstSystem(f.world(), "Drop", 1);
  ps.gravityModifier = 1;
  ps.startLifetime = {5, 5};
  ps.play();
  for (int i = 0; i < 50; ++i) ps.simulate(0.01f);
  ASSERT_EQ(ps.particleCount(), 1);
  // 50 steps of 0.01 s make 0.5 s, a fall of about 1.23; the tolerance absorbs the error of
  // stepping.
  EXPECT_NEAR(ps.particles()[0].position.y, -0.5f * 9.81f * 0.25f, 0.05f);
}

TEST(ParticleSystem, CollisionsKillOrBounceAndTellTheHitObject) {
  render_test::RenderFixture f;
  auto& floor = f.world().createObject("Floor");
  auto& recorder = floor.addComponent<HitRecorder>();
  // The physics layer's query: a floor at y = -1.
  f.renderer->registry().particleCollisionQuery = [&](Vec3 from, Vec3 to, Vec3& hit, SceneObject*& object) {
    // Past this check from.y >= -1 > to.y, so the divisor is positive: from -0.9 to -1.1, t = 0.1
    // / 0.2 = 0.5.
    if (from.y < -1 || to.y >= -1) return false;
    const float t = (from.y + 1) / (from.y - to.y);
    hit = from + (to - from) * t;
    object = &floor;
    return true;
  };
  auto& killer = burstSystem(f.world(), "Jet", 10);
  killer.gravityModifier = 1;
  killer.startLifetime = {3, 3};
  killer.collision = true;
  f.engine->runFrames(60);
  // The fall takes about 0.45 s and the lifetime is 3 s, so collisions emptied the system, not
  // age.
  EXPECT_EQ(killer.particleCount(), 0);
  EXPECT_EQ(recorder.hits, 10);
  EXPECT_EQ(recorder.from, "Jet");

  auto& bouncer = burstSystem(f.world(), "Bouncer", 1);
  bouncer.gravityModifier = 1;
  bouncer.startLifetime = {3, 3};
  bouncer.collision = true;
  bouncer.bounce = 0.5f;
  f.engine->runFrames(30);
  ASSERT_EQ(bouncer.particleCount(), 1);
  EXPECT_GE(bouncer.particles()[0].position.y, -1.0f);
  EXPECT_GE(recorder.hits, 11);
}

}  // namespace
