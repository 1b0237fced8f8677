#pragma once
// Starts on a path's first point and moves every frame towards its last one.
#include "engine/object/Handle.h"
#include "zorvik/level/PointFollower.h"

class Ping_Bong_Path_Definition;

class Follow_Last_Point : public PointFollower {
  ZK_COMPONENT(Follow_Last_Point)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Last_Point>& type);

  engine::ComponentHandle<Ping_Bong_Path_Definition> Path;
  engine::ObjectHandle First_Point_Transform;
  engine::ObjectHandle Last_Point_Transform;

  void start() override;
  void update() override;
};
