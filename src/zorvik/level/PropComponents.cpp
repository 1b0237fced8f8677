/*
 * Adds the level's prop, motion and helper component types to the registry it is given. Each call
 * names one class, whose header is included above. A new component of these kinds needs both an
 * include and an add line here.
 */
#include "zorvik/level/PropComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/level/Activate_Animation_On_Trigger_Enter.h"
#include "zorvik/level/Bowl_Horizontal_Motion.h"
#include "zorvik/level/Box_1_Functions.h"
#include "zorvik/level/Circle_Rotator.h"
#include "zorvik/level/Circular_Motion_Controller.h"
#include "zorvik/level/Clamp_Motion.h"
#include "zorvik/level/Clamp_Motion_By_Delimiter.h"
#include "zorvik/level/Crasher_Controller.h"
#include "zorvik/level/Cube_Functions.h"
#include "zorvik/level/Cube_Functions_V2.h"
#include "zorvik/level/Disable_Object_In_Seconds.h"
#include "zorvik/level/Enable_Circle_Rotator_On_Trigger_Enter.h"
#include "zorvik/level/Enable_Circular_Motion_Controller_On_Trigger_Enter.h"
#include "zorvik/level/Enable_Component_On_Trigger_Enter.h"
#include "zorvik/level/Health_Gage_Manager.h"
#include "zorvik/level/Ice_Cube_Controller.h"
#include "zorvik/level/LookAt_GameObject.h"
#include "zorvik/level/MeshAnimation.h"
#include "zorvik/level/Motion_Controller.h"
#include "zorvik/level/Move_Object.h"
#include "zorvik/level/ParticleSystem_TimeIndependence.h"
#include "zorvik/level/Play_Animation.h"
#include "zorvik/level/ReApplyShaders.h"
#include "zorvik/level/Rotate_The_Cylinder.h"
#include "zorvik/level/Scale_Object_2d.h"
#include "zorvik/level/Thunder_Controller.h"
#include "zorvik/level/Tornados_Controller.h"
#include "zorvik/level/destroySelfOnColliderHit.h"

// The path definitions and point followers are not in this list.
void registerPropComponents(engine::ComponentRegistry& registry) {
  // Hazards and props.
  registry.add<Box_1_Functions>();
  registry.add<Crasher_Controller>();
  registry.add<Cube_Functions>();
  registry.add<Cube_Functions_V2>();
  registry.add<Health_Gage_Manager>();
  registry.add<Ice_Cube_Controller>();
  registry.add<Thunder_Controller>();
  registry.add<Tornados_Controller>();
  // Motion.
  registry.add<Bowl_Horizontal_Motion>();
  registry.add<Circle_Rotator>();
  registry.add<Circular_Motion_Controller>();
  registry.add<Clamp_Motion>();
  registry.add<Clamp_Motion_By_Delimiter>();
  registry.add<LookAt_GameObject>();
  // Needs a MeshFilter on its own object: without one the frames still count on, but nothing is
  // shown.
  registry.add<MeshAnimation>();
  // While a position leg runs, it writes an absolute local position every frame, so movement that
  // Move_Object adds to the same object is overwritten.
  registry.add<Motion_Controller>();
  registry.add<Move_Object>();
  registry.add<Rotate_The_Cylinder>();
  registry.add<Scale_Object_2d>();
  // Trigger helpers.
  registry.add<Activate_Animation_On_Trigger_Enter>();
  registry.add<Disable_Object_In_Seconds>();
  registry.add<Enable_Circle_Rotator_On_Trigger_Enter>();
  registry.add<Enable_Circular_Motion_Controller_On_Trigger_Enter>();
  registry.add<Enable_Component_On_Trigger_Enter>();
  // Has no scene fields; its slow-time limit is a constant in the class.
  registry.add<ParticleSystem_TimeIndependence>();
  // The trigger meant here is an animator trigger, fired at start; no collider is involved.
  registry.add<Play_Animation>();
  // Works at wake-up and start only, so renderers added below the object later are not picked up.
  registry.add<ReApplyShaders>();
  registry.add<destroySelfOnColliderHit>();
}
