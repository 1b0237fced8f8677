/*
 * Runs the store review flow as a routine on the game manager. The requesting flag is set just
 * before the device call and cleared after the wait, while the shared answer goes from -1
 * (pending) to 0 (refused) or 1 (ran). The wait ends on an answer or at the time limit.
 */
#include "zorvik/services/Static_ReviewManager.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "platform/device/IDeviceServices.h"
#include "zorvik/core/Game_Manager.h"

void Static_ReviewManager::requestReview() {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) {
    engine::log::warn("Static_ReviewManager : \nno game manager to run the review on");
    return;
  }
  gm->startRoutine(reviewRoutine(engine::ComponentHandle<Game_Manager>(gm)));
}

engine::Routine Static_ReviewManager::reviewRoutine(engine::ComponentHandle<Game_Manager> manager) {
  engine::log::info("requestReview");
  // A second request waits one frame for the running one, then drops out if that is still busy.
  if (requesting) {
    engine::log::info("still running previous request..");
    co_await engine::NextFrame{};
    if (requesting) co_return;
  }
  IDeviceServices* device = manager ? manager->world().service<IDeviceServices>() : nullptr;
  if (!device) {
    engine::log::warn("requestFlowOperation error: NoReviewService");
    co_return;
  }
  // Set after the device check, so a missing service does not leave it on.
  requesting = true;
  // The answer arrives from the device on the main thread; the routine polls it.
  auto answer = std::make_shared<int>(-1);
  device->requestReview([answer](bool flowRan) { *answer = flowRan ? 1 : 0; });
  engine::World* world = &manager->world();
  const double giveUpAt = world->time().realtimeSinceStartup() + kFlowTimeLimitSeconds;
  auto ended = [answer, world, giveUpAt] {
    return *answer >= 0 || world->time().realtimeSinceStartup() >= giveUpAt;
  };
  co_await engine::WaitUntil{ended};
  if (*answer == 0) engine::log::warn("requestFlowOperation error: ReviewFlowUnavailable");
  if (*answer < 0) engine::log::warn("launchFlowOperation error: TimedOut");
  requesting = false;
}
