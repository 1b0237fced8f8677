#pragma once
// Registers every component of level play, so level scenes and templates can name them.
namespace engine {
class ComponentRegistry;
}

void registerLevelComponents(engine::ComponentRegistry& registry);
