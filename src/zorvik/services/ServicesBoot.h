#pragma once
#include "engine/routine/Routine.h"

class Game_Manager;

// The boot's two service steps, for the boot routine to run on the manager object and
// wait for. Services missing on this device are logged by their managers and skipped.
class ServicesBoot {
 public:
  // First pass of the process only, in this order: design analytics with the remote
  // configuration (waited for, at most 10 s), event analytics, the install referrer, the
  // launch link, the social SDK, advertising, then the game-services sign-in (waited for).
  static engine::Routine startServices(Game_Manager& manager);
  // After the player record is loaded: permission, channel, the opening notification,
  // cancelling what was pending.
  static engine::Routine startNotifications(Game_Manager& manager);
};
