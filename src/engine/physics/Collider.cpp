#include "engine/physics/Collider.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
  // onDisable always runs before destruction; this covers a world torn down first.
  if (physics_) physics_->remove(*this);
}

int Collider::layer() const { return object().layer(); }

RigidBody* Collider::attachedRigidBody() const { return state_->body; }

void Collider::onEnable() {
  if (PhysicsWorld* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void Collider::onDisable() {
  if (physics_) physics_->remove(*this);
}

void Collider::shapeChanged() {
  state_->shapeDirty = true;
  if (physics_) physics_->colliderChanged(*this, false);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A trigger and a solid live in different places (own object versus body part).
  if (physics_) physics_->colliderChanged(*this, true);
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  if (physics_) physics_->colliderChanged(*this, false);
}

void Collider::setFriction(float friction) {
  friction_ = friction;
  if (physics_) physics_->colliderChanged(*this, false);
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (physics_) physics_->colliderChanged(*this, false);
}

}  // namespace engine
