#pragma once
// Implemented by components that take pointer events. The event system sends each event
// to the first object, from the widget hit upwards, that has an enabled receiver
// accepting that event type, so a button swallows clicks on its label.
#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual bool acceptsPointer(PointerEventType type) const = 0;
  virtual void onPointer(PointerEventType type, PointerEventData& data) = 0;
};

}  // namespace engine::ui
