#pragma once
namespace engine {
class Engine;
}

// Everything the game needs from the engine at start: its components in the registry and
// the manager bound to this engine (the binding ends with the engine). Call once, after
// the backends are added and before the first scene loads.
void installGame(engine::Engine& engine);
