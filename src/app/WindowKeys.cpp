/*
 * Polls two keys at the start of a frame; F11 acts only in Window mode, and F3 does nothing when
 * no StatsOverlay was added.
 */
#include "app/WindowKeys.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/StatsOverlay.h"

namespace app {

void WindowKeys::beginFrame(engine::Engine& engine) {
  if (input_.getKeyDown(engine::Key::F11) && renderer_.mode() == engine::Renderer::Mode::Window)
    renderer_.setFullscreen(!renderer_.fullscreen());
  if (input_.getKeyDown(engine::Key::F3))
    if (auto* stats = engine.world().service<engine::StatsOverlay>()) stats->toggle();
}

}  // namespace app
