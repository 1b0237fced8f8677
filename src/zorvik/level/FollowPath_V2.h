#pragma once
// Moves its object every frame towards the current point of a back-and-forth path, moving on
// to the next point when closer than Max_Distance_To_Goal; stands still while play is paused.
#include "zorvik/level/PathPointFollower.h"

class FollowPath_V2 : public PathPointFollower<Ping_Bong_Path_Definition> {
  ZK_COMPONENT(FollowPath_V2)

 public:
  static void describe(engine::ComponentTypeBuilder<FollowPath_V2>& type);

  void update() override;
};
