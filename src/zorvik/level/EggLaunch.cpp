/*
 * Frees the live egg for the launchers; toss() builds on release() and adds the upward push.
 */
#include "zorvik/level/EggLaunch.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/Level_Controller.h"

namespace egg_launch {

engine::RigidBody* release(Level_Controller& level) {
  engine::RigidBody* egg = level.The_Egg_Clone.get();
  // Leaves before firing is disabled, so a call without an egg changes nothing.
  if (!egg) return nullptr;
  egg->object().setParent(nullptr, true);
  Level_Controller::_The_Egg_Manager.Disable_Firing();
  level.Set_The_Egg_Active();
  return egg;
}

bool toss(Level_Controller& level, float verticalForce) {
  engine::RigidBody* egg = release(level);
  if (egg) egg->addForce({0, verticalForce, 0}, engine::ForceMode::Force);
  return egg != nullptr;
}

}  // namespace egg_launch
