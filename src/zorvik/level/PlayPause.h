#pragma once
// When the level's moving parts stand still: the master clock is stopped or a dialog is
// open. Also: a follower on an object that rides the camera's scripted path gives that up.
namespace engine {
class Component;
class ComponentHandleBase;
}  // namespace engine
class Game_Manager;

namespace play_pause {

// The master clock is stopped. The egg's heat and cold wait for this alone: a dialog that
// leaves the clock running does not stop them.
bool clockStopped(const Game_Manager* manager);
// The master clock is stopped or a dialog is open; false without a manager.
bool paused(const Game_Manager* manager);
// The same for the running manager.
bool paused();
// Finds a "followCameraPoint" on the follower's object and switches it off (only when the
// follower itself is enabled); returns its handle (empty when there is none).
engine::ComponentHandleBase takeFollowCameraPoint(engine::Component& follower);

}  // namespace play_pause
