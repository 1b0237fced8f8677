#pragma once
// FollowPath_V2 on a circling path, every fixed physics step, never pausing.
#include "zorvik/level/PathPointFollower.h"

class Follow_Path_Circling : public PathPointFollower<Circling_Path_Definition> {
  ZK_COMPONENT(Follow_Path_Circling)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Path_Circling>& type);

  void fixedUpdate() override;
};
