/*
 * Turns a click into calls of the button's listeners and leaves every other pointer event to
 * Selectable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::describe(ComponentTypeBuilder<Button>& type) {
  describeSelectable(type);
  type.field("onClickCalls", &Button::onClickCalls);
}

void Button::press() {
  if (!isInteractable()) return;
  // A listener may destroy this button, so its member onClickCalls is read only if the handle
  // still resolves after the loop.
  const ComponentHandle<Button> self(this);
  const auto listeners = onClick;  // a listener may add or remove listeners
  for (const auto& listener : listeners)
    if (listener) listener();
  if (self) runCalls(onClickCalls, "Button");
}

bool Button::acceptsPointer(PointerEventType type) const {
  return type == PointerEventType::Click || Selectable::acceptsPointer(type);
}

void Button::onPointer(PointerEventType type, PointerEventData& data) {
  if (type == PointerEventType::Click) {
    press();
    return;
  }
  Selectable::onPointer(type, data);
}

}  // namespace engine::ui
