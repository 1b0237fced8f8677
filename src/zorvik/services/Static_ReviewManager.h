#pragma once
// The store's in-app review card. The flow runs on the manager object, so it outlives the
// panel that asked for it; one runs at a time, and the game never learns whether the
// player rated.
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

class Game_Manager;

class Static_ReviewManager {
 public:
  // A flow that has not ended after this long (real time) is given up, so one lost answer
  // does not keep every later request out for the rest of the process.
  static constexpr double kFlowTimeLimitSeconds = 120;

  // A review flow is running.
  static inline bool requesting = false;

  // Starts the review routine on the manager; logged and skipped without one.
  static void requestReview();
  static engine::Routine reviewRoutine(engine::ComponentHandle<Game_Manager> manager);
};
