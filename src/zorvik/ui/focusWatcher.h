#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

// Shows an outline object placed by the scene exactly while its object is selected.
class focusWatcher : public engine::Component {
  ZK_COMPONENT(focusWatcher)

 public:
  engine::ObjectHandle focusOutliner_gameObject;

  static void describe(engine::ComponentTypeBuilder<focusWatcher>& type) {
    type.field("focusOutliner_gameObject", &focusWatcher::focusOutliner_gameObject);
  }
  void awake() override;
  void update() override;
};
