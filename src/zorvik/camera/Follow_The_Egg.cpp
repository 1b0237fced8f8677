/*
 * Copies the position of the level controller's The_Egg_Clone on every update and leaves its own
 * rotation as it is.
 */
#include "zorvik/camera/Follow_The_Egg.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/Level_Controller.h"

void Follow_The_Egg::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (level && level->The_Egg_Clone) transform().setPosition(level->The_Egg_Clone->transform().position());
}
