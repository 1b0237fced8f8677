#pragma once
// The level's final trigger: an egg reaching it opens the winning panel, which ignores
// repeated calls itself.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class End_Point : public engine::Component {
  ZK_COMPONENT(End_Point)

 public:
  int Current_Level_Number = 0;
  engine::ComponentHandleBase _boxCollider;

  // How many times an egg reached the end in this scene (tools use it to tell a win).
  int reachedCount() const { return _reached; }

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  int _reached = 0;
};
