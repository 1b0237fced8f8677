#pragma once
// Keys that belong to the desktop window rather than to the game: F11 toggles full screen,
// F3 the stats display.
#include "engine/core/EngineSystem.h"

namespace engine {
class Input;
class Renderer;
}  // namespace engine

namespace app {

class WindowKeys final : public engine::EngineSystem {
 public:
  WindowKeys(engine::Input& input, engine::Renderer& renderer) : input_(input), renderer_(renderer) {}
  void beginFrame(engine::Engine& engine) override;

 private:
  engine::Input& input_;
  engine::Renderer& renderer_;
};

}  // namespace app
