/*
 * Detaches the live egg from its parent and returns it to physics.
 */
#include "zorvik/level/FlipRelease.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/Level_Controller.h"

namespace flip_release {

void releaseEgg() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || !level->The_Egg_Clone) return;
  engine::RigidBody& egg = *level->The_Egg_Clone;
  egg.object().setParent(nullptr, true);
  // A kinematic body ignores gravity, so both settings are needed for the egg to fall.
  egg.setKinematic(false);
  egg.setUseGravity(true);
}

}  // namespace flip_release
