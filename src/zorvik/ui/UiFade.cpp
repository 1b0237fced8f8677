/*
 * Sets up a canvas group and moves its alpha to a target frame by frame. The fade starts from the
 * alpha it finds on its first step.
 */
#include "zorvik/ui/UiFade.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"

engine::ui::CanvasGroup& UiFade::prepareGroup(engine::SceneObject& object, float alpha) {
  auto* group = object.getComponent<engine::ui::CanvasGroup>();
  if (!group) group = &object.addComponent<engine::ui::CanvasGroup>();
  group->interactable = false;
  group->alpha = alpha;
  return *group;
}

engine::Routine UiFade::fade(engine::ComponentHandle<engine::ui::CanvasGroup> group, float target,
                             double seconds) {
  engine::ui::CanvasGroup* g = group.get();
  if (!g) co_return;
  const float initial = g->alpha;
  double elapsed = 0;
  // With zero or negative seconds the loop is skipped, so the division is never reached and the
  // target applies at once.
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    g = group.get();
    if (!g) co_return;
    elapsed += g->time().deltaTime();
    // At 0.6 s of a 0.5 s fade the ratio is 1.2, clamped to 1 to prevent overshoot.
    const float t = static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
    g->alpha = initial + t * (target - initial);
  }
  g->alpha = target;
}
