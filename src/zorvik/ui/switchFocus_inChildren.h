#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

// Tab moves the selection through the active direct children, in the order they first
// became active, wrapping from the last to the first.
class switchFocus_inChildren : public engine::Component {
  ZK_COMPONENT(switchFocus_inChildren)

 public:
  std::vector<engine::ObjectHandle> activated_children;
  bool listenToTabPress = false;

  static void describe(engine::ComponentTypeBuilder<switchFocus_inChildren>& type) {
    type.field("listenToTabPress", &switchFocus_inChildren::listenToTabPress);
  }
  void update() override;
  void tabFocus();
};
