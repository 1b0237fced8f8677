#pragma once
// The final trigger of level 50: pauses the play clock and has the winning panel score the
// level at once. In any other level it does nothing.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Level_Completed : public engine::Component {
  ZK_COMPONENT(Level_Completed)

 public:
  static constexpr int kFinalLevel = 50;
  int Current_Level_Number = 0;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
