/*
 * Takes a material's alpha down to zero in a coroutine. start() looks up the renderer and launches
 * run(), which waits out the delay and then moves the colour a step each frame. The routine holds
 * a handle to its component and looks it up again after each wait, since the object may be
 * destroyed meanwhile.
 */
#include "zorvik/ui/FadeOut.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"

void FadeOut::describe(engine::ComponentTypeBuilder<FadeOut>& type) {
  type.field("_Duration", &FadeOut::_Duration).field("_StartDelay", &FadeOut::_StartDelay);
}

void FadeOut::start() {
  _Renderer = object().getComponent<engine::MeshRenderer>();
  if (!_Renderer) {
    engine::log::error("FadeOut : \n\"{}\" has no renderer to fade", object().name());
    return;
  }
  if (_isRunning) return;
  startRoutine(run(engine::ComponentHandle<FadeOut>(this)));
}

engine::Routine FadeOut::run(engine::ComponentHandle<FadeOut> self) {
  FadeOut* c = self.get();
  if (!c) co_return;
  c->_isRunning = true;
  if (c->_StartDelay > 0) co_await engine::WaitSeconds{c->_StartDelay};
  if (!(c = self.get()) || !c->_Renderer) co_return;
  // The object's own copy of the material, so shared materials elsewhere stay opaque.
  engine::MaterialPtr material = c->_Renderer->material();
  if (!material) {
    c->_isRunning = false;
    co_return;
  }
  const engine::Color from = material->color();
  engine::Color to = from;
  to.a = 0;
  const double duration = c->_Duration;
  double elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    if (!(c = self.get())) co_return;
    elapsed += c->time().deltaTime();
    // With a duration of 2 and 0.5 seconds elapsed, t is 0.25. The clamp keeps a long last frame
    // from overshooting.
    const float t = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
    material->setColor(engine::Color::lerp(from, to, t));
  }
  // A duration of zero or less skips the loop, so this line alone makes the material transparent.
  material->setColor(to);
  c->_isRunning = false;
}
