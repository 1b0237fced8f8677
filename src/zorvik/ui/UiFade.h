#pragma once
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

// Linear opacity fades of a canvas group in game time, shared by the fading components.
class UiFade {
 public:
  // The object's canvas group, added when missing, made non-interactive at `alpha`.
  static engine::ui::CanvasGroup& prepareGroup(engine::SceneObject& object, float alpha);
  // From the current opacity to `target` over `seconds` of game time, then exactly `target`.
  static engine::Routine fade(engine::ComponentHandle<engine::ui::CanvasGroup> group, float target,
                              double seconds);
};
