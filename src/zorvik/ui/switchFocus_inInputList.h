#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

// Tab moves the selection through the active objects of `inputList`, in the order they
// first became active, wrapping from the last to the first.
class switchFocus_inInputList : public engine::Component {
  ZK_COMPONENT(switchFocus_inInputList)

 public:
  std::vector<engine::ObjectHandle> inputList;
  std::vector<engine::ObjectHandle> activated_children;
  bool listenToTabPress = false;

  static void describe(engine::ComponentTypeBuilder<switchFocus_inInputList>& type) {
    type.field("inputList", &switchFocus_inInputList::inputList)
        .field("listenToTabPress", &switchFocus_inInputList::listenToTabPress);
  }
  void update() override;
  void tabFocus();
};
