#pragma once
// FollowPath_V2 on a circling path, every fixed physics step, never pausing.
#include "zorvik/level/PathPointFollower.h"

class Follow_Path_Circling : public PathPointFollower<Circling_Path_Definition> {
  ZK_COMPONENT(Follow_Path_Circling)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Path_Circling>& type);

  // A path without points leaves the object where it is: said once, at start.
  void start() override;
  void fixedUpdate() override;
};
