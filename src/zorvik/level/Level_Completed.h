#pragma once
// The final trigger of level 50: pauses the play clock and has the winning panel score the
// level at once. In any other level it does nothing. Also offers scoring by the time left
// (UpdateScore) to scene bindings.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Level_Completed : public engine::Component {
  ZK_COMPONENT(Level_Completed)

 public:
  static constexpr int kFinalLevel = 50;
  int Current_Level_Number = 0;

  // The stars and score for `p` percent of the level's time left.
  struct Band {
    int stars = 0;
    int score = 0;
  };
  static Band bandFor(float p);

  static void describe(engine::ComponentTypeBuilder<Level_Completed>& type);
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  void UpdateScore();
};
