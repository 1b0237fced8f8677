/*
 * Reaches the hit's scene object through its collider, null without one.
 */
#include "engine/physics/RayHit.h"

#include "engine/physics/Collider.h"

namespace engine {

SceneObject* RayHit::object() const { return collider ? &collider->object() : nullptr; }

}  // namespace engine
