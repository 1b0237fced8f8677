#pragma once
namespace engine {
class ComponentRegistry;
}

// Registers the game's core and interface-framework components so scene files can build them.
void registerGameCoreComponents(engine::ComponentRegistry& registry);
