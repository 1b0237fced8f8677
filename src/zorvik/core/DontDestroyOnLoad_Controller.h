#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

// Keeps its object (a root: the interface canvas, the input-event object) alive across
// every scene load.
class DontDestroyOnLoad_Controller : public engine::Component {
  ZK_COMPONENT(DontDestroyOnLoad_Controller)

 public:
  void awake() override;
};
