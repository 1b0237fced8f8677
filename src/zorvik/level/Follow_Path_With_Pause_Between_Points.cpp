/*
 * Starts the inherited follow routine as soon as the component starts, once pingPong and Path have
 * been checked, and registers the inherited fields for this type.
 */
#include "zorvik/level/Follow_Path_With_Pause_Between_Points.h"

#include "engine/log/Log.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

void Follow_Path_With_Pause_Between_Points::describe(
    engine::ComponentTypeBuilder<Follow_Path_With_Pause_Between_Points>& type) {
  using F = Follow_Path_With_Pause_Between_Points;
  using B = Follow_Path;
  // Fields inherited from Follow_Path are named through this class's member pointers.
  type.enumField("stepType", static_cast<StepTypeEnum F::*>(&B::stepType), stepTypeNames())
      .field("pingPong", static_cast<bool F::*>(&B::pingPong))
      .field("Path", static_cast<engine::ComponentHandle<Ping_Bong_Path_Definition> F::*>(&B::Path))
      .field("Speed", static_cast<float F::*>(&B::Speed))
      .field("Delay_Between_Points", static_cast<float F::*>(&B::Delay_Between_Points));
}

void Follow_Path_With_Pause_Between_Points::start() {
  // This test comes before the path checks, so a component with pingPong off logs nothing about a
  // missing path.
  if (!pingPong) {
    _isFollowPathRunning = false;
    return;
  }
  // Without a Path the routine is not started, and the object stays where it is.
  if (!Path) {
    engine::log::error("Follow Path. \nPath cannot be null");
    return;
  }
  if (Path->Points.empty())
    engine::log::error("Follow Path Error. \nYou must have at least one point on path.");
  startRoutine(follow(false));
}
