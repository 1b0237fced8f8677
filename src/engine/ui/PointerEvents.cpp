/*
 * Routes each pointer event to the code listeners and the registered calls kept for its type,
 * through two lookups that acceptsPointer() and onPointer() share.
 */
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

void PointerEvents::describe(ComponentTypeBuilder<PointerEvents>& type) {
  type.field("pointerDownCalls", &PointerEvents::pointerDownCalls)
      .field("pointerUpCalls", &PointerEvents::pointerUpCalls)
      .field("pointerClickCalls", &PointerEvents::pointerClickCalls);
}

const std::vector<PointerEvents::Listener>* PointerEvents::listeners(PointerEventType type) const {
  switch (type) {
    case PointerEventType::Enter:
      return &onPointerEnter;
    case PointerEventType::Exit:
      return &onPointerExit;
    case PointerEventType::Down:
      return &onPointerDown;
    case PointerEventType::Up:
      return &onPointerUp;
    case PointerEventType::Click:
      return &onPointerClick;
    case PointerEventType::BeginDrag:
      return &onBeginDrag;
    case PointerEventType::Drag:
      return &onDrag;
    case PointerEventType::EndDrag:
      return &onEndDrag;
    case PointerEventType::Scroll:
      return &onScroll;
    // InitializeDrag ends here, as it has no listener list.
    default:
      return nullptr;
  }
}

// Only down, up and click have a call list; other types reach code listeners alone.
const std::vector<UiCall>* PointerEvents::calls(PointerEventType type) const {
  switch (type) {
    case PointerEventType::Down:
      return &pointerDownCalls;
    case PointerEventType::Up:
      return &pointerUpCalls;
    case PointerEventType::Click:
      return &pointerClickCalls;
    default:
      return nullptr;
  }
}

// An event type counts as accepted when at least one of its two lists has an entry, so an object
// with nothing attached for it declines.
bool PointerEvents::acceptsPointer(PointerEventType type) const {
  const auto* l = listeners(type);
  const auto* c = calls(type);
  return (l && !l->empty()) || (c && !c->empty());
}

void PointerEvents::onPointer(PointerEventType type, PointerEventData& data) {
  const ComponentHandle<PointerEvents> self(this);
  if (const auto* l = listeners(type)) {
    // Copied because a listener may change the list or destroy this component; the handle check
    // afterwards keeps the calls from being read out of a destroyed one.
    const auto copy = *l;
    for (const auto& listener : copy)
      if (listener) listener(data);
  }
  if (!self) return;
  if (const auto* c = calls(type)) runCalls(*c, "PointerEvents");
}

}  // namespace engine::ui
