#pragma once
// Base of every collider component. A collider gives its object a shape in the physics
// world while the component is enabled and the object active: solid colliders under a
// RigidBody (on the same object or an ancestor) become part of that body; all others are
// static, and move as kinematic ones when their transform changes. A trigger takes part
// in no contacts and reports overlaps instead (docs/trigger-semantics.md).
//
// Set fields from scene files or, at run time, through the setters, which rebuild the
// shape. The collider's layer is its object's layer.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

namespace detail {
struct ColliderState;
struct ShapeData;
}  // namespace detail

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);
  int layer() const;

  // The body this collider is part of; nullptr for static and trigger colliders.
  RigidBody* attachedRigidBody() const;
  // True while the collider is in the physics world.
  bool inWorld() const { return physics_ != nullptr; }

  void onEnable() override;
  void onDisable() override;

  // Builds the Bullet shape for a world scale; false (logged) when the parameters are
  // unusable, which leaves the collider out of contacts.
  virtual bool buildShape(const Vec3& scale, detail::ShapeData& out) const = 0;

 protected:
  // Registers the fields shared by every collider type.
  template <class T>
  static void describeBase(ComponentTypeBuilder<T>& b) {
    b.template field<Vec3>("center", &T::center_);
    b.template field<bool>("isTrigger", &T::isTrigger_);
    b.template field<float>("friction", &T::friction_);
    b.template field<float>("bounciness", &T::bounciness_);
  }
  // Called by setters of shape parameters.
  void shapeChanged();

  Vec3 center_{0, 0, 0};
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
