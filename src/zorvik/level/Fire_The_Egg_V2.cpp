/*
 * Tosses the egg on a tap while this component's own object is the level's active bowl, and plays
 * a sound after a successful toss.
 */
#include "zorvik/level/Fire_The_Egg_V2.h"

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/EggLaunch.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/services/SoundManagerClass.h"

void Fire_The_Egg_V2::describe(engine::ComponentTypeBuilder<Fire_The_Egg_V2>& type) {
  type.field("Bowl_Name", &Fire_The_Egg_V2::Bowl_Name)
      .field("verticalForce", &Fire_The_Egg_V2::verticalForce)
      .field("_audioSwitch", &Fire_The_Egg_V2::_audioSwitch);
}

void Fire_The_Egg_V2::update() {
  Level_Controller* level = Level_Controller::Instance();
  _gesture.latch(world().service<engine::Input>(), Game_Manager::existing());
  const bool tap = _gesture.takeLaunch(Raycast_Object_Hit, level);
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  // Compares object identity, not names, so the component has to sit on the bowl object itself.
  if (Active_Bowl_GameObject && Active_Bowl_GameObject.get() == &object() && tap) toss();
}

// Can be called without a tap: it checks neither the gesture nor the active bowl.
void Fire_The_Egg_V2::toss() {
  Level_Controller* level = Level_Controller::Instance();
  // The toss comes before _audioSwitch in the condition, so switching audio off still launches the
  // egg.
  if (level && egg_launch::toss(*level, verticalForce) && _audioSwitch)
    SoundManagerClass::PlayIn(world(), "FireTheEgg_Clip");
}
