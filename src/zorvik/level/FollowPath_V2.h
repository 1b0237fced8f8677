#pragma once
// Moves its object every frame towards the current point of a back-and-forth path, moving on
// to the next point when closer than Max_Distance_To_Goal; stands still while play is paused.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/FollowMotion.h"
#include "zorvik/level/PathEnumerator.h"

class Ping_Bong_Path_Definition;

class FollowPath_V2 : public engine::Component {
  ZK_COMPONENT(FollowPath_V2)

 public:
  static void describe(engine::ComponentTypeBuilder<FollowPath_V2>& type);

  Follow_Type Motion_Type = Follow_Type::MoveTowards;
  engine::ComponentHandle<Ping_Bong_Path_Definition> Path;
  float Speed = 10;
  PathEnumerator _currentPoint;
  float Max_Distance_To_Goal = 0.1f;
  engine::ComponentHandleBase _followCameraPoint;

  void awake() override;
  void start() override;
  void update() override;

 private:
  bool _warned = false;
};
