#pragma once
// Registers the hazards and props, the motion components and the trigger helpers that
// drive them, so level scenes and templates can use them.
namespace engine {
class ComponentRegistry;
}

void registerPropComponents(engine::ComponentRegistry& registry);
