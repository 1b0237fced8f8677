#pragma once
// When the level's moving parts stand still: the master clock is stopped or a dialog is
// open. Also: a follower on an object that rides the camera's scripted path gives that up.
namespace engine {
class Component;
class ComponentHandleBase;
}  // namespace engine

namespace play_pause {

bool paused();
// Finds a "followCameraPoint" on the follower's object and switches it off (only when the
// follower itself is enabled); returns its handle (empty when there is none).
engine::ComponentHandleBase takeFollowCameraPoint(engine::Component& follower);

}  // namespace play_pause
