#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

// Gives its object its own copy of the manager's focus outline (drawn behind it) and
// shows it exactly while the object is selected.
class focusWatcher_v2 : public engine::Component {
  ZK_COMPONENT(focusWatcher_v2)

 public:
  engine::ObjectHandle focusOutliner_clone;

  void awake() override;
  void update() override;
};
