#pragma once
// Registers every component of level play and of the in-level cameras, so level scenes and
// templates can use them. The app calls it once at start.
namespace engine {
class ComponentRegistry;
}

void registerLevelComponents(engine::ComponentRegistry& registry);
