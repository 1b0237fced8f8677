#pragma once
// Follow_Path without a start delay, resting 2 s at each point by default; it only ever
// runs back and forth (with pingPong off it does nothing at all).
#include "zorvik/level/Follow_Path.h"

class Follow_Path_With_Pause_Between_Points : public Follow_Path {
  ZK_COMPONENT(Follow_Path_With_Pause_Between_Points)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Path_With_Pause_Between_Points>& type);

  Follow_Path_With_Pause_Between_Points() { Delay_Between_Points = 2; }

  void start() override;
};
