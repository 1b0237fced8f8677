/*
 * Keeps a body's settings, velocities and queued forces, and passes changes on to the physics
 * world while the object is in it. Setters store the value first and notify PhysicsWorld only when
 * physics_ is set, so they also work on a body that is outside the world. The velocity getters
 * read the Bullet body when there is one and the stored value otherwise. Forces are summed in
 * state_ rather than applied at the call.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Scene files may give constraints as a number, one name or a list of names.
bool readConstraints(RigidBody& body, const nlohmann::json& j, FieldContext&, std::string& error) {
  static const std::pair<const char*, int> kNames[] = {{"None", kConstraintsNone},
                                                       {"FreezePositionX", kFreezePositionX},
                                                       {"FreezePositionY", kFreezePositionY},
                                                       {"FreezePositionZ", kFreezePositionZ},
                                                       {"FreezeRotationX", kFreezeRotationX},
                                                       {"FreezeRotationY", kFreezeRotationY},
                                                       {"FreezeRotationZ", kFreezeRotationZ},
                                                       {"FreezePosition", kFreezePosition},
                                                       {"FreezeRotation", kFreezeRotation},
                                                       {"FreezeAll", kFreezeAll}};
  // ORs one entry into flags, so a list may mix names and numbers: ["FreezePositionX", 32] gives 2
  // | 32 = 34. Anything that is neither an integer nor a known name, including a nested list, sets
  // the error.
  auto one = [&](const nlohmann::json& item, int& flags) {
    if (item.is_number_integer()) {
      flags |= item.get<int>();
      return true;
    }
    if (item.is_string())
      for (const auto& [name, value] : kNames)
        if (item.get<std::string>() == name) {
          flags |= value;
          return true;
        }
    error = "unknown constraint " + item.dump();
    return false;
  };
  int flags = 0;
  if (j.is_array()) {
    for (const auto& item : j)
      if (!one(item, flags)) return false;
  } else if (!one(j, flags)) {
    return false;
  }
  // Reached only when every entry parsed, so a bad entry leaves the body's constraints as they
  // were. An empty list clears them.
  body.setConstraints(flags);
  return true;
}

}  // namespace

void RigidBody::describe(ComponentTypeBuilder<RigidBody>& b) {
  b.field("mass", &RigidBody::mass_)
      .field("useGravity", &RigidBody::useGravity_)
      .field("isKinematic", &RigidBody::isKinematic_)
      .field("drag", &RigidBody::drag_)
      .field("angularDrag", &RigidBody::angularDrag_)
      .custom("constraints", readConstraints, "constraint name, or a list of them");
}

// Defined here, like the destructor, because the header only declares BodyState and unique_ptr
// needs the complete type to destroy it.
RigidBody::RigidBody() : state_(std::make_unique<detail::BodyState>()) {}

RigidBody::~RigidBody() {
  // Runs while state_ still exists, since members are destroyed only after the destructor body.
  if (physics_) physics_->remove(*this);
}

void RigidBody::onEnable() {
  // Loading a scene writes mass_ directly and bypasses setMass, so the value is checked here
  // before the world gets it. The negated test also catches NaN, for which every comparison is
  // false.
  if (!(mass_ > 0) || !std::isfinite(mass_)) {
    log::error("RigidBody : \n\"{}\" has mass {}; using 1", object().name(), mass_);
    mass_ = 1;
  }
  // With no physics service the component stays outside the world and its setters only store
  // values.
  if (PhysicsWorld* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void RigidBody::onDisable() {
  if (physics_) physics_->remove(*this);
}

void RigidBody::setMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    log::error("RigidBody : \n\"{}\": refused mass {}; keeping {}", object().name(), mass, mass_);
    return;
  }
  mass_ = mass;
  if (physics_) physics_->bodyParamsChanged(*this);
}

void RigidBody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (physics_) physics_->bodyParamsChanged(*this);
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (physics_) physics_->bodyModeChanged(*this);
}

void RigidBody::setConstraints(int constraints) {
  // The mask drops bits that name no axis: kFreezeAll is 126, so 3 becomes 2.
  constraints_ = constraints & kFreezeAll;
  if (physics_) physics_->bodyParamsChanged(*this);
}

void RigidBody::setDrag(float drag) {
  // The order of the arguments matters: for NaN the comparison is false and std::max returns its
  // first argument, so NaN becomes 0, as negative values do.
  drag_ = std::max(0.0f, drag);
  if (physics_) physics_->bodyParamsChanged(*this);
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (physics_) physics_->bodyParamsChanged(*this);
}

Vec3 RigidBody::velocity() const {
  if (physics_ && state_->body) return bullet::toVec(state_->body->getLinearVelocity());
  return velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
  if (!finite(v)) {
    log::error("RigidBody : \n\"{}\": refused a non-finite velocity", object().name());
    return;
  }
  if (isKinematic_) return;  // kinematic bodies move only by their transform
  // Stored even when a Bullet body exists; without one, this is the value velocity() returns.
  velocity_ = v;
  if (physics_ && state_->body) {
    state_->body->setLinearVelocity(bullet::toBt(v));
    // A sleeping Bullet body is not integrated, so a new velocity would have no effect until
    // something woke it.
    physics_->wakeUp(*this);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (physics_ && state_->body) return bullet::toVec(state_->body->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  if (!finite(w)) {
    log::error("RigidBody : \n\"{}\": refused a non-finite angular velocity", object().name());
    return;
  }
  if (isKinematic_) return;
  angularVelocity_ = w;
  if (physics_ && state_->body) {
    state_->body->setAngularVelocity(bullet::toBt(w));
    physics_->wakeUp(*this);
  }
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  if (!finite(force)) {
    log::error("RigidBody : \n\"{}\": refused a non-finite force", object().name());
    return;
  }
  // state_ exists from construction, so forces can be queued before the body is in the world. Each
  // mode has its own sum: impulses of (0, 1, 0) and (0, 2, 0) leave (0, 3, 0) in impulses.
  detail::BodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force:
      s.forces += force;
      break;
    case ForceMode::Impulse:
      s.impulses += force;
      break;
    case ForceMode::Acceleration:
      s.accelerations += force;
      break;
    case ForceMode::VelocityChange:
      s.velocityChanges += force;
      break;
  }
  s.queued = true;
}

// Rotates the force into world axes at the call, so a later turn of the body does not redirect
// what is already queued. Only rotation is applied; the object's scale does not change the force.
void RigidBody::addRelativeForce(const Vec3& force, ForceMode mode) {
  // The transform is the body's pose as the game last saw or set it.
  addForce(transform().rotation() * force, mode);
}

bool RigidBody::isSleeping() const {
  if (!physics_ || !state_->body) return false;
  return state_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
  if (!physics_ || !state_->body || isKinematic_) return;
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  // setActivationState would be ignored on a body whose deactivation is disabled; the forced
  // variant sets the state regardless.
  state_->body->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
  if (physics_) physics_->wakeUp(*this);
}

}  // namespace engine
