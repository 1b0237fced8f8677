#pragma once
// Registers the hint fairy's and the start-up guide's components.
namespace engine {
class ComponentRegistry;
}

void registerGuideComponents(engine::ComponentRegistry& registry);
