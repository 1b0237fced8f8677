#pragma once
// The reference of every component a level file may use, with its fields, what a file
// writes for each and the value a new component starts with, as Markdown
// (docs/level-components.md). Read from the registry, so it says what the code reads.
#include <string>

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

// `registry` holds every type a level can use; the level module's own come first.
// Defaults are read from components added to an inactive scratch object in `world`.
std::string componentReference(const engine::ComponentRegistry& registry, engine::World& world);
