#pragma once
// Starts on a path's first point and moves every frame towards its last one.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/FollowMotion.h"

class Ping_Bong_Path_Definition;

class Follow_Last_Point : public engine::Component {
  ZK_COMPONENT(Follow_Last_Point)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Last_Point>& type);

  Follow_Type Motion_Type = Follow_Type::MoveTowards;
  engine::ComponentHandle<Ping_Bong_Path_Definition> Path;
  float Speed = 10;
  engine::ObjectHandle First_Point_Transform;
  engine::ObjectHandle Last_Point_Transform;
  engine::ComponentHandleBase _followCameraPoint;

  void awake() override;
  void start() override;
  void update() override;

 private:
  bool _warned = false;
};
