#pragma once
// FollowPath_V2 on a circling path, every fixed physics step, never pausing.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/FollowMotion.h"
#include "zorvik/level/PathEnumerator.h"

class Circling_Path_Definition;

class Follow_Path_Circling : public engine::Component {
  ZK_COMPONENT(Follow_Path_Circling)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Path_Circling>& type);

  Follow_Type Motion_Type = Follow_Type::MoveTowards;
  engine::ComponentHandle<Circling_Path_Definition> Path;
  float Speed = 10;
  PathEnumerator _currentPoint;
  float Max_Distance_To_Goal = 0.1f;
  engine::ComponentHandleBase _followCameraPoint;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  bool _warned = false;
};
