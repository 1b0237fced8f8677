/*
 * Reports an egg that enters the trigger to the egg manager, which carries out the loss.
 */
#include "zorvik/level/Destroy_On_Enter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

void Destroy_On_Enter::describe(engine::ComponentTypeBuilder<Destroy_On_Enter>& type) { (void)type; }

void Destroy_On_Enter::onTriggerEnter(engine::Collider& other) {
  // The manager is static, so no Level_Controller instance is looked up.
  if (isActiveAndEnabled() && level_names::isEgg(other)) Level_Controller::_The_Egg_Manager.Destroy_Egg();
}
