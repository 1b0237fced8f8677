#pragma once
// The Bullet side of colliders and bodies, kept out of the public headers. Internal to the
// physics module; PhysicsWorld is the only writer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/physics/ShapeData.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace engine::detail {

// The world poses Bullet is given: a collider's is its object's moved by the (scaled)
// centre offset, an object's is its transform's position and rotation.
btTransform colliderPose(const Collider& c);
// The same, with the collider's lossy scale already worked out by the caller.
btTransform colliderPose(const Collider& c, const Vec3& lossyScale);
btTransform objectPose(const SceneObject& o);

// Bullet user index values telling what a collision object's user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderState {
  std::uint64_t serial = 0;  // registration order; orders callbacks and pairs
  ShapeData shape;
  bool shapeDirty = true;
  Vec3 builtScale{1, 1, 1};
  // A solid collider under a RigidBody is a child of that body's compound shape; every
  // other collider is a collision object of its own.
  RigidBody* body = nullptr;
  std::unique_ptr<btCollisionObject> object;
  bool kinematic = false;  // a standalone solid that has been moved (pushes like a kinematic body)
  bool movedThisStep = false;
  std::int64_t lastMoved = 0;                         // step in which the Bullet pose last changed
  std::int64_t overlapsTested = -1;                   // a trigger: last step its overlaps were tested
  std::uint64_t stamp = 0;                            // transform stamp the Bullet pose was taken from
  btTransform relative = btTransform::getIdentity();  // pose in the body's frame
};

struct BodyState {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> attached;  // solid colliders in registration order
  std::vector<Collider*> children;  // compound child index → collider
  bool compoundDirty = true;
  bool inWorld = false;
  bool movedThisStep = false;
  std::int64_t lastMoved = 0;  // step in which the Bullet pose last changed
  // Transform bookkeeping: a changed stamp with the same parent and local pose means an
  // ancestor moved (the body rides along); anything else is a teleport.
  std::uint64_t stamp = 0;
  ObjectHandle parent;
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  bool carried = false;
  btVector3 carryLinear{0, 0, 0};
  btVector3 carryAngular{0, 0, 0};
  // Velocity changes queued by addForce, applied at the next step.
  Vec3 forces{0, 0, 0}, impulses{0, 0, 0}, accelerations{0, 0, 0}, velocityChanges{0, 0, 0};
  bool queued = false;
  Vec3 preStepVelocity{0, 0, 0};
};

}  // namespace engine::detail
