#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

// Takes the interface selection for its object whenever it is enabled.
class focusOnMe : public engine::Component {
  ZK_COMPONENT(focusOnMe)

 public:
  void onEnable() override;
};
