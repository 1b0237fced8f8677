#pragma once
// What onCollisionEnter receives: the collider that was hit (seen from the receiving
// object, "other" is always the far side) and where and how hard the contact started.
#include "engine/object/Math.h"

namespace engine {

class Collider;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;  // the other collider; valid during the callback
  Vec3 point{0, 0, 0};           // contact point in world space
  Vec3 normal{0, 0, 0};          // unit normal pointing from the other collider towards the receiver
  // The other body's velocity minus the receiver's, both taken before the step that made
  // the contact (static colliders count as still).
  Vec3 relativeVelocity{0, 0, 0};

  SceneObject& object() const;  // the other collider's object
};

}  // namespace engine
