/*
 * Adds the body and the concrete collider types to the registry. Collider itself is abstract and
 * gets no entry, so a new collider type needs its own line.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<RigidBody>();
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
  registry.add<MeshCollider>();
}

}  // namespace engine
