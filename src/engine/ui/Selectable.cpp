/*
 * Keeps the hover, press and selection flags that derived widgets share and reduces them to one
 * state for tinting. Pointer events set the flags, state() ranks them, and refreshTint() applies
 * the matching colour. Interactability is worked out on each query, so a change in a canvas group
 * needs no event.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(object());
}

Selectable::State Selectable::state() const {
  // The order is the priority: disabled hides every other state, and a pressed widget under the
  // pointer shows as pressed, not highlighted.
  if (!isInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  if (selected_) return State::Selected;
  return State::Normal;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().getComponent<Graphic>();
}

void Selectable::refreshTint() {
  Graphic* g = graphic();
  if (!g) return;
  Color c = normalColor;
  switch (state()) {
    case State::Normal:
      c = normalColor;
      break;
    case State::Highlighted:
      c = highlightedColor;
      break;
    case State::Pressed:
      c = pressedColor;
      break;
    case State::Selected:
      c = selectedColor;
      break;
    case State::Disabled:
      c = disabledColor;
      break;
  }
  // The multiplier scales only the colour channels; alpha passes unchanged.
  g->setTint({c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a});
}

bool Selectable::acceptsPointer(PointerEventType type) const {
  return type == PointerEventType::Enter || type == PointerEventType::Exit ||
         type == PointerEventType::Down || type == PointerEventType::Up;
}

void Selectable::onPointer(PointerEventType type, PointerEventData&) {
  switch (type) {
    case PointerEventType::Enter:
      // Hover is tracked even while not interactable, so the highlight is right as soon as the
      // widget is enabled again.
      hovered_ = true;
      break;
    case PointerEventType::Exit:
      hovered_ = false;
      break;
    case PointerEventType::Down:
      pressed_ = isInteractable();
      break;
    case PointerEventType::Up:
      pressed_ = false;
      break;
    default:
      break;
  }
}

void Selectable::onDisable() {
  hovered_ = false;
  pressed_ = false;
  if (selected_)
    if (EventSystem* events = world().service<EventSystem>())
      if (events->selected() == &object()) events->clearSelection();
  selected_ = false;
}

}  // namespace engine::ui
