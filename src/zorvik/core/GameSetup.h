#pragma once
namespace engine {
class Engine;
}

// The game's part of the assembly: its components in the registry and the manager bound to
// this engine (the binding ends with the engine). installModules calls it, after the
// engine's modules and before the first scene loads.
void installGame(engine::Engine& engine);
