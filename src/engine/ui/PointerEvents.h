#pragma once
// Pointer listeners for any object: code adds std::function listeners, scene files bind
// calls by method name (press and release animations of buttons are wired this way).
// Only event types with at least one listener are taken, so a parent scroll view still
// receives drags that pass over an object with press listeners.
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiCall.h"

namespace engine::ui {

class PointerEvents : public Component, public PointerReceiver {
  ZK_COMPONENT(PointerEvents)

 public:
  using Listener = std::function<void(PointerEventData&)>;
  std::vector<Listener> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
  std::vector<Listener> onBeginDrag, onDrag, onEndDrag, onScroll;
  std::vector<UiCall> pointerDownCalls, pointerUpCalls, pointerClickCalls;

  static void describe(ComponentTypeBuilder<PointerEvents>& type);

  bool acceptsPointer(PointerEventType type) const override;
  void onPointer(PointerEventType type, PointerEventData& data) override;

 private:
  const std::vector<Listener>* listeners(PointerEventType type) const;
  const std::vector<UiCall>* calls(PointerEventType type) const;
};

}  // namespace engine::ui
