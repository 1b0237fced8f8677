#pragma once
// Billboard particles simulated on the CPU (so they also run headless): an emitter with a
// rate and bursts, a start lifetime / speed / size / colour (each a random pick between two
// values), gravity, drag, size and colour over the particle's life, local or world space,
// scaled or unscaled time, and an optional collision test supplied by the physics layer.
// A hit kills the particle (bounce 0) or bounces it, and the hit object's components get
// onParticleCollision(this system's object).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class ParticleSystem : public Component {
  ZK_COMPONENT(ParticleSystem)

 public:
  enum class SimulationSpace { Local, World };
  enum class Shape { Point, Sphere, Hemisphere, Cone, Box };
  enum class StopAction { None, Disable, Destroy };
  struct Burst {
    float time = 0;
    int count = 10;
  };
  struct Particle {
    Vec3 position{0};  // in the simulation space
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };
  using CollisionQuery = RenderRegistry::ParticleCollisionQuery;

  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  Vec2 startLifetime{1, 1};
  Vec2 startSpeed{5, 5};
  Vec2 startSize{0.2f, 0.2f};
  Color startColor;
  Color startColor2;  // picked at random between startColor and this
  bool randomColor = false;
  float gravityModifier = 0;
  float drag = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  StopAction stopAction = StopAction::None;
  std::uint32_t randomSeed = 0;  // 0 derives one from the object
  // Emission.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // Shape: cones and boxes emit along the local +Z axis.
  Shape shape = Shape::Cone;
  float radius = 0.25f;
  float angle = 25;
  Vec3 boxSize{1, 1, 1};
  // Over the particle's life: size multiplier from start to end, colour gradient (evenly
  // spaced keys multiplying the start colour; empty keeps it).
  Vec2 sizeOverLifetime{1, 1};
  std::vector<Color> colorOverLifetime;
  // Drawing.
  MaterialPtr material;
  // Collisions.
  bool collision = false;
  float bounce = 0;        // 0 kills the particle on a hit
  float lifetimeLoss = 0;  // fraction of its lifetime a bounce costs
  bool sendCollisionMessages = true;
  CollisionQuery collisionQuery;  // falls back to the registry's query when empty

  static void describe(ComponentTypeBuilder<ParticleSystem>& type);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void stop(bool clear = false);
  void stopEmitting();
  void pause() { paused_ = true; }
  void clear() { particles_.clear(); }
  // Advances by `dt` seconds now, whatever the time scale (manual or unscaled simulation).
  void simulate(float dt);
  void emit(int count);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vec3 worldPosition(const Particle& p) const;
  // Size and colour of a particle at its current age.
  float currentSize(const Particle& p) const;
  Color currentColor(const Particle& p) const;
  float playTime() const { return time_; }

 private:
  float random01();
  float randomRange(Vec2 range) { return range.x + (range.y - range.x) * random01(); }
  Vec3 randomUnit();
  void spawn(int count);
  void step(float dt);
  void finish();

  std::vector<Particle> particles_;
  float time_ = 0;
  float emitDebt_ = 0;
  std::vector<bool> burstDone_;
  std::uint32_t rng_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool finished_ = true;  // nothing to finish until it has played
};

}  // namespace engine
