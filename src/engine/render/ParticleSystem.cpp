/*
 * Emits, moves and retires particles. update() and simulate() both lead to step(), which advances
 * the emission clock, spawns what is due, ages and moves the live particles, sends collision
 * messages and finally runs the stop action once emission has ended and no particle is left.
 * Positions and velocities are held in the simulation space, so spawn(), step() and
 * worldPosition() have to agree on when to convert. Random picks draw from the single state rng_,
 * so adding or reordering draws changes what a given seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::describe(ComponentTypeBuilder<ParticleSystem>& type) {
  type.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("startColor2", &ParticleSystem::startColor2)
      .field("randomColor", &ParticleSystem::randomColor)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("drag", &ParticleSystem::drag)
      .enumField("simulationSpace", &ParticleSystem::simulationSpace,
                 {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}})
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .enumField(
          "stopAction", &ParticleSystem::stopAction,
          {{"None", StopAction::None}, {"Disable", StopAction::Disable}, {"Destroy", StopAction::Destroy}})
      .field("randomSeed", &ParticleSystem::randomSeed)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .custom(
          "bursts",
          [](ParticleSystem& p, const nlohmann::json& j, FieldContext&, std::string& error) {
            if (!j.is_array()) {
              error = "bursts are a list of {\"time\": s, \"count\": n}";
              return false;
            }
            // The list is built aside and moved in after the last entry passes, so a malformed
            // entry leaves the previous bursts as they were.
            std::vector<Burst> list;
            for (const auto& b : j) {
              if (!b.is_object() || !b.value("time", nlohmann::json(0)).is_number() ||
                  !b.value("count", nlohmann::json(0)).is_number()) {
                error = "a burst is {\"time\": s, \"count\": n}";
                return false;
              }
              list.push_back({b.value("time", 0.0f), std::max(0, b.value("count", 0))});
            }
            p.bursts = std::move(list);
            return true;
          },
          "list of {\"time\": s, \"count\": n}")
      .enumField("shape", &ParticleSystem::shape,
                 {{"Point", Shape::Point},
                  {"Sphere", Shape::Sphere},
                  {"Hemisphere", Shape::Hemisphere},
                  {"Cone", Shape::Cone},
                  {"Box", Shape::Box}})
      .field("radius", &ParticleSystem::radius)
      .field("angle", &ParticleSystem::angle)
      .field("boxSize", &ParticleSystem::boxSize)
      .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .custom(
          "material",
          [](ParticleSystem& p, const nlohmann::json& j, FieldContext&, std::string& error) {
            return MaterialLibrary::readField(p.world(), j, p.material, error);
          },
          "material name")
      .field("collision", &ParticleSystem::collision)
      .field("bounce", &ParticleSystem::bounce)
      .field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
      .field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
      .method("Play", &ParticleSystem::play)
      .method("Stop", &ParticleSystem::stopEmitting)
      .method("Clear", &ParticleSystem::clear);
}

void ParticleSystem::awake() {
  rng_ = randomSeed ? randomSeed : (id().index * 2654435761u) ^ 0x9E3779B9u;
  // Xorshift maps zero to zero, so a zero state would return 0 from then on.
  if (rng_ == 0) rng_ = 1;
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::insert(r->particleSystems, this);
}

void ParticleSystem::onDisable() {
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::erase(r->particleSystems, this);
}

void ParticleSystem::update() {
  const double dt = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
  // Pausing is checked here and not in step(), so simulate() still advances a paused system.
  if (!paused_) step(static_cast<float>(dt));
}

void ParticleSystem::play() {
  // A paused system still counts as playing, so play() resumes it at its current time. After a
  // stop or a natural end, the clock, the emission remainder and the burst flags start afresh.
  if (!playing_) {
    time_ = 0;
    emitDebt_ = 0;
    burstDone_.assign(bursts.size(), false);
  }
  playing_ = true;
  paused_ = false;
  finished_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
  // finished_ is left alone, so once the remaining particles are gone the next step() can still
  // run the stop action.
  playing_ = false;
  paused_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::stopEmitting() { stop(false); }

void ParticleSystem::simulate(float dt) {
  if (dt > 0) step(dt);
}

// Works without play(), but maxParticles still applies. If the system has never played, finished_
// is still true and the stop action does not follow.
void ParticleSystem::emit(int count) { spawn(count); }

float ParticleSystem::random01() {
  // xorshift32: cheap, and the same seed replays the same effect.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1;
  // rounding cannot push it to 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticleSystem::randomUnit() {
  // A uniform height z with a uniform angle spreads directions evenly over the sphere; two uniform
  // angles would crowd the poles.
  const float z = random01() * 2 - 1;
  const float a = random01() * 2 * kPi;
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::spawn(int count) {
  // The cap drops the surplus rather than queueing it: with maxParticles 1000 and 990 alive, a
  // request for 25 spawns 10. If maxParticles was lowered below the live count, room is 0.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  if (count <= 0) return;
  const Mat4& toWorld = transform().localToWorld();
  const Quat rotation = transform().rotation();
  for (int i = 0; i < count; ++i) {
    Vec3 pos(0), dir(0, 0, 1);
    switch (shape) {
      case Shape::Point:
        break;
      case Shape::Sphere:
      case Shape::Hemisphere: {
        dir = randomUnit();
        if (shape == Shape::Hemisphere) dir.z = std::abs(dir.z);
        // The cube root fills the ball evenly. Half the radius encloses an eighth of the volume,
        // and a draw of 0.125 gives exactly 0.5 of the radius.
        pos = dir * radius * std::cbrt(random01());
        break;
      }
      case Shape::Cone: {
        // The square root does the same for a disc: a draw of 0.25 lands at half the radius, which
        // encloses a quarter of the area.
        const float a = random01() * 2 * kPi, rr = radius * std::sqrt(random01());
        pos = Vec3(std::cos(a) * rr, std::sin(a) * rr, 0);
        // Directions spread with the distance from the centre, up to the cone's angle.
        const float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * kPi / 180.0f);
        // With no radius to divide by, a random point in the unit disc stands in for the relative
        // position, so a point-sized cone still spreads.
        const Vec3 out =
            radius > 0 ? pos / radius : Vec3(std::cos(a), std::sin(a), 0) * std::sqrt(random01());
        // Example: angle 45 gives spread 1; a particle starting halfway out along x gets (0.5, 0,
        // 1) before normalising, about 27 degrees off the axis. One at the rim gets the full 45.
        dir = glm::normalize(Vec3(out.x * spread, out.y * spread, 1));
        break;
      }
      case Shape::Box:
        pos = (Vec3(random01(), random01(), random01()) - 0.5f) * boxSize;
        break;
    }
    Particle p;
    // The floor keeps the age / lifetime divisions in currentSize() and currentColor() away from
    // zero.
    p.lifetime = std::max(randomRange(startLifetime), 1e-3f);
    p.size = randomRange(startSize);
    p.color = randomColor ? Color::lerp(startColor, startColor2, random01()) : startColor;
    p.velocity = dir * randomRange(startSpeed);
    p.position = pos;
    if (simulationSpace == SimulationSpace::World) {
      p.position = Vec3(toWorld * Vec4(pos, 1));
      // The velocity is rotated but not scaled, so the object's scale moves the start position
      // without changing the speed.
      p.velocity = rotation * p.velocity;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::step(float dt) {
  if (dt <= 0) return;
  if (playing_) {
    const float before = time_;
    time_ += dt;
    // Whole particles are spawned and the fraction is carried over, so the rate holds at any frame
    // time. At rate 10 and dt 0.25 the debt is 2.5: two spawn and 0.5 stays, and the next step
    // reaches 3.0 and spawns three.
    emitDebt_ += std::max(rateOverTime, 0.0f) * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    spawn(due);
    // Bursts may have been added since play(); the resize gives them unset flags. The flag is
    // needed because the time window includes both ends, so a burst exactly on a step boundary
    // falls in two steps.
    burstDone_.resize(bursts.size(), false);
    for (std::size_t b = 0; b < bursts.size(); ++b)
      if (!burstDone_[b] && bursts[b].time >= before - 1e-6f && bursts[b].time <= time_ &&
          bursts[b].time <= duration) {
        burstDone_[b] = true;
        spawn(bursts[b].count);
      }
    if (time_ >= duration) {
      if (looping && duration > 0) {
        // The overshoot is kept so that cycles do not drift: with duration 5, a time of 5.1
        // becomes 0.1.
        time_ = std::fmod(time_, duration);
        burstDone_.assign(bursts.size(), false);
      } else {
        playing_ = false;
      }
    }
  }

  Vec3 gravity(0, -kGravity * gravityModifier, 0);
  // Gravity points down in world axes, so for local particles it is turned back by the object's
  // rotation; otherwise a tilted emitter would tilt its gravity too.
  if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  const CollisionQuery* query = nullptr;
  if (collision) {
    // The system's own query wins over the registry's. With neither, query stays null and
    // particles move without collision tests.
    if (collisionQuery) {
      query = &collisionQuery;
    } else if (auto* r = world().service<RenderRegistry>(); r && r->particleCollisionQuery) {
      query = &r->particleCollisionQuery;
    }
  }
  const Mat4 toWorld = simulationSpace == SimulationSpace::Local ? transform().localToWorld() : Mat4(1);
  const Mat4 toLocal = simulationSpace == SimulationSpace::Local ? glm::inverse(toWorld) : Mat4(1);
  std::vector<ObjectHandle> hits;
  // Drag 2 at dt 0.1 keeps 0.8 of the velocity. The clamp makes a large drag * dt stop a particle
  // instead of reversing it.
  const float damping = std::max(0.0f, 1 - drag * dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. The index stays put because the particle moved in has not been stepped yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * damping;
    const Vec3 next = p.position + p.velocity * dt;
    bool kill = false;
    if (query) {
      // The query takes world positions; in world space both matrices are identity, so the same
      // code serves both spaces.
      const Vec3 from = Vec3(toWorld * Vec4(p.position, 1)), to = Vec3(toWorld * Vec4(next, 1));
      Vec3 hit(0);
      SceneObject* hitObject = nullptr;
      if ((*query)(from, to, hit, hitObject)) {
        // Handles are kept instead of pointers because an earlier receiver may destroy an object
        // still waiting in the list.
        if (hitObject && sendCollisionMessages) hits.emplace_back(hitObject);
        if (bounce <= 0) {
          kill = true;
        } else {
          // No surface normal comes with the hit: the particle turns back the way it came.
          const Vec3 back = glm::length(to - from) > 1e-6f ? glm::normalize(from - to) : Vec3(0, 1, 0);
          // The particle is set 0.001 world units back from the hit, so the next step does not
          // start on the surface.
          p.position = Vec3(toLocal * Vec4(hit + back * 1e-3f, 1));
          p.velocity = -p.velocity * bounce;
          // With lifetime 2 and lifetimeLoss 0.25 a bounce adds 0.5 to the age. If that exceeds
          // the lifetime, the particle goes at the next step's age check.
          p.age += lifetimeLoss * p.lifetime;
        }
      } else {
        p.position = next;
      }
    } else {
      p.position = next;
    }
    if (kill) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    ++i;
  }

  // Messages go out after the loop: a receiver may stop, clear or destroy this system.
  const ObjectHandle self = object().handle();
  for (const ObjectHandle& h : hits) {
    SceneObject* target = h.get();
    if (!target || !self) continue;
    // The handles are collected before any call, since a receiver may add or remove components on
    // the target while it is being walked.
    std::vector<ComponentHandleBase> receivers;
    for (const auto& c : target->components())
      if (!c->isDestroyed()) receivers.push_back(c->handleBase());
    for (const auto& r : receivers)
      if (Component* c = r.getBase(); c && self) c->onParticleCollision(*self);
  }
  // The local handle is tested first: if a receiver destroyed the object, this component's members
  // must not be read.
  if (!self || isDestroyed()) return;
  if (!playing_ && particles_.empty() && !finished_) finish();
}

void ParticleSystem::finish() {
  // Marked before the action runs, so the stop action happens once per play; play() clears the
  // mark.
  finished_ = true;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      object().setActive(false);
      break;
    case StopAction::Destroy:
      world().destroy(object());
      break;
  }
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World) return p.position;
  return Vec3(transform().localToWorld() * Vec4(p.position, 1));
}

float ParticleSystem::currentSize(const Particle& p) const {
  // A bounce can push the age past the lifetime until the next step, hence the clamp.
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}

Color ParticleSystem::currentColor(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  Color g = colorOverLifetime.front();
  if (colorOverLifetime.size() > 1) {
    // With three keys and t 0.75, f is 1.5 and k is 1, so the result lies halfway between keys 1
    // and 2. At t 1, f is 2 but k is held at 1, which gives the last key in full without reading
    // beyond it.
    const float f = t * static_cast<float>(colorOverLifetime.size() - 1);
    const auto k = std::min(static_cast<std::size_t>(f), colorOverLifetime.size() - 2);
    g = Color::lerp(colorOverLifetime[k], colorOverLifetime[k + 1], f - static_cast<float>(k));
  }
  return {p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
}

}  // namespace engine
