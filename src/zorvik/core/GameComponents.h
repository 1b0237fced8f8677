#pragma once
namespace engine {
class ComponentRegistry;
}

// Registers the core folder's components (the manager, objects kept across loads), so
// scene files can build them.
void registerGameCoreComponents(engine::ComponentRegistry& registry);
