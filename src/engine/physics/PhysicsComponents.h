#pragma once
// Registers the physics module's component types (RigidBody and the colliders) so scene
// files can use them. The app calls it once at start.
namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
