/*
 * Keeps a boolean, its checkmark and its listeners in step; clicks go through setIsOn just as code
 * does, so both get the same order: value, checkmark, then listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::describe(ComponentTypeBuilder<Toggle>& type) {
  describeSelectable(type);
  type.field("isOn", &Toggle::isOn).field("checkmark", &Toggle::checkmark);
}

void Toggle::setIsOn(bool on, bool notify) {
  const bool changed = on != isOn;
  isOn = on;
  refreshCheckmark();
  if (!changed || !notify) return;
  // The loop runs over a copy, so a listener may add or remove listeners without invalidating it.
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners)
    if (listener) listener(isOn);
}

void Toggle::refreshCheckmark() {
  if (Graphic* g = checkmark.get()) g->setEnabled(isOn);
}

bool Toggle::acceptsPointer(PointerEventType type) const {
  return type == PointerEventType::Click || Selectable::acceptsPointer(type);
}

void Toggle::onPointer(PointerEventType type, PointerEventData& data) {
  if (type == PointerEventType::Click) {
    if (isInteractable()) setIsOn(!isOn);
    // A click ends here even when the toggle is not interactable.
    return;
  }
  Selectable::onPointer(type, data);
}

}  // namespace engine::ui
