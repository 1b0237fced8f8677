#pragma once
// One ray cast hit: the collider hit, where, its surface normal and the distance along the
// ray. `collider` stays valid until the collider leaves the physics world.
#include "engine/object/Math.h"

namespace engine {

class Collider;
class SceneObject;

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;

  SceneObject* object() const;
};

}  // namespace engine
