#pragma once
// Puts its object under physics: the solid colliders on the object and on its children
// (down to the next RigidBody) form one body that gravity, forces and contacts move. The
// body's pose is written back to the transform after every fixed step; setting the
// transform teleports the body (velocity kept). A kinematic body is moved only by its
// transform and pushes dynamic bodies out of its way. A dynamic body under a moving
// parent rides along with it.
//
// Forces queue until the next fixed step (see ForceMode.h for what each mode does).
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;

namespace detail {
struct BodyState;
}

class RigidBody : public Component {
  ZK_COMPONENT(RigidBody)
 public:
  static void describe(ComponentTypeBuilder<RigidBody>& b);

  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);  // must be positive and finite; anything else is refused (logged)
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void setConstraints(int constraints);  // RigidbodyConstraints flags
  // Velocity lost per second, as a fraction: each step v *= 1 / (1 + drag·Δt).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& w);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // `force` in the body's own axes, taken at its rotation now.
  void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  bool inWorld() const { return physics_ != nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = kConstraintsNone;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  // Held while the body is out of the world, and given to it when it enters.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
