#include "app/WindowKeys.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace app {

void WindowKeys::beginFrame(engine::Engine& /*engine*/) {
  if (input_.getKeyDown(engine::Key::F11) && renderer_.mode() == engine::Renderer::Mode::Window)
    renderer_.setFullscreen(!renderer_.fullscreen());
}

}  // namespace app
