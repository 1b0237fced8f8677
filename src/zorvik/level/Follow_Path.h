#pragma once
// Moves its object along a back-and-forth path at Speed units per second, segment by
// segment in fixed physics steps, eased by stepType, resting Delay_Between_Points at each
// point; one way (pingPong off) or for ever back and forth. Stands still while play is
// paused, and starts after startDelay seconds of unpaused game time.
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Ping_Bong_Path_Definition;

class Follow_Path : public engine::Component {
  ZK_COMPONENT(Follow_Path)

 public:
  enum class StepTypeEnum { Linear = 0, Smooth = 1, Smoother = 2 };

  static void describe(engine::ComponentTypeBuilder<Follow_Path>& type);
  static float ease(StepTypeEnum type, float h);
  // The names scene files give the step types ("Linear", "Smooth", "Smoother").
  static const std::vector<std::pair<std::string, StepTypeEnum>>& stepTypeNames();

  StepTypeEnum stepType = StepTypeEnum::Linear;
  float startDelay = 0;
  bool pingPong = true;
  engine::ComponentHandle<Ping_Bong_Path_Definition> Path;
  float Speed = 10;
  float Delay_Between_Points = 0;
  bool _isFollowPathRunning = false;
  engine::ComponentHandleBase _followCameraPoint;

  void awake() override;
  void start() override;

 protected:
  // The shared motion: `withStartDelay` and `waitWhileDisabled` (one-way only) tell the
  // two routine followers apart.
  engine::Routine follow(bool withStartDelay);
};
