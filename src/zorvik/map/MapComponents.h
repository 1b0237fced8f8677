#pragma once
// Registers the world map's components (camera, level buttons, locks, titles, labels), so
// the map scene can name them.
namespace engine {
class ComponentRegistry;
}

void registerMapComponents(engine::ComponentRegistry& registry);
