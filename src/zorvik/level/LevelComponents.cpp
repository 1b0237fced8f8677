/*
 * Makes the component types of level play known to the engine's registry, which is how a scene
 * file can refer to them. Types with their own header are added one by one, and two helper
 * functions add the contraption and prop groups. All of it has to run before a level scene is
 * loaded, since a type the registry does not know counts among the load's errors.
 */
#include "zorvik/level/LevelComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/level/Active_Bowl_Updater.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/Cannon_2_Controller.h"
#include "zorvik/level/Circling_Path_Definition.h"
#include "zorvik/level/Constrain_Motion_Within_A_Path.h"
#include "zorvik/level/ContraptionComponents.h"
#include "zorvik/level/Destroy_After_Seconds.h"
#include "zorvik/level/Destroy_On_Bowl_Collider_Hit.h"
#include "zorvik/level/Destroy_On_Enter.h"
#include "zorvik/level/Destroy_On_Exit.h"
#include "zorvik/level/Detect_On_Trigger_Stay.h"
#include "zorvik/level/Direct_Path_Definition.h"
#include "zorvik/level/Disable_Collider_On_Won_Or_GameOver.h"
#include "zorvik/level/Disable_Object_On_Trigger_Enter.h"
#include "zorvik/level/Disable_Object_On_Trigger_Enter_ByName.h"
#include "zorvik/level/Disable_Self_On_Trigger_Enter.h"
#include "zorvik/level/Enable_Collider_On_Trigger_Enter.h"
#include "zorvik/level/Enable_Object_On_Trigger_Enter.h"
#include "zorvik/level/Enable_Object_On_Trigger_Enter_ByName.h"
#include "zorvik/level/End_Point.h"
#include "zorvik/level/Fire_The_Egg.h"
#include "zorvik/level/Fire_The_Egg_V2.h"
#include "zorvik/level/FollowPath_V2.h"
#include "zorvik/level/Follow_Last_Point.h"
#include "zorvik/level/Follow_Path.h"
#include "zorvik/level/Follow_Path_Circling.h"
#include "zorvik/level/Follow_Path_With_Offset_And_Stepper.h"
#include "zorvik/level/Follow_Path_With_Pause_Between_Points.h"
#include "zorvik/level/Helper_Tap_To_Toss.h"
#include "zorvik/level/Level_Completed.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/Load_Cannon_1_On_Trigger_Enter.h"
#include "zorvik/level/Load_Cannon_2_On_Trigger_Enter.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/PropComponents.h"
#include "zorvik/level/Set_This_Active.h"
#include "zorvik/level/The_Egg_Triggers_Detector.h"
#include "zorvik/level/activate_followPath_onTriggerEnter.h"
#include "zorvik/level/disableSelf_onTriggerEnter_byColliderName_withDelay.h"
#include "zorvik/level/enableObject_onTriggerEnter_byColliderName_withDelay.h"

// A new component needs two edits here: its header among the includes, because add is a template
// that works on the type itself, and its own add line. Without the second the program still
// builds, and the gap shows only when a scene that names the type is loaded.
void registerLevelComponents(engine::ComponentRegistry& registry) {
  registry.add<Active_Bowl_Updater>();
  registry.add<Cannon_1_Controller>();
  registry.add<Cannon_2_Controller>();
  registry.add<Circling_Path_Definition>();
  registry.add<Constrain_Motion_Within_A_Path>();
  registry.add<Destroy_After_Seconds>();
  registry.add<Destroy_On_Bowl_Collider_Hit>();
  registry.add<Destroy_On_Enter>();
  registry.add<Destroy_On_Exit>();
  registry.add<Detect_On_Trigger_Stay>();
  registry.add<Direct_Path_Definition>();
  registry.add<Disable_Collider_On_Won_Or_GameOver>();
  registry.add<Disable_Object_On_Trigger_Enter>();
  registry.add<Disable_Object_On_Trigger_Enter_ByName>();
  registry.add<Disable_Self_On_Trigger_Enter>();
  registry.add<Enable_Collider_On_Trigger_Enter>();
  registry.add<Enable_Object_On_Trigger_Enter>();
  registry.add<Enable_Object_On_Trigger_Enter_ByName>();
  registry.add<End_Point>();
  // The variants are separate types, not replacements: Fire_The_Egg and Fire_The_Egg_V2 each need
  // a line, as do Follow_Path and FollowPath_V2. Removing one because the other exists would break
  // the scenes that name it.
  registry.add<Fire_The_Egg>();
  registry.add<Fire_The_Egg_V2>();
  registry.add<FollowPath_V2>();
  registry.add<Follow_Last_Point>();
  registry.add<Follow_Path>();
  registry.add<Follow_Path_Circling>();
  registry.add<Follow_Path_With_Offset_And_Stepper>();
  registry.add<Follow_Path_With_Pause_Between_Points>();
  registry.add<Helper_Tap_To_Toss>();
  registry.add<Level_Completed>();
  registry.add<Level_Controller>();
  registry.add<Load_Cannon_1_On_Trigger_Enter>();
  registry.add<Load_Cannon_2_On_Trigger_Enter>();
  registry.add<Ping_Bong_Path_Definition>();
  registry.add<Set_This_Active>();
  registry.add<The_Egg_Triggers_Detector>();
  // The class names from here on start in lower case. Renaming one to match the rest means
  // checking the scenes and templates that name it.
  registry.add<activate_followPath_onTriggerEnter>();
  registry.add<disableSelf_onTriggerEnter_byColliderName_withDelay>();
  registry.add<enableObject_onTriggerEnter_byColliderName_withDelay>();
  // These two take the same registry and add their own groups, so a component declared in
  // ContraptionComponents.h or PropComponents.h belongs in its group's function and not in the
  // list above.
  registerContraptionComponents(registry);
  registerPropComponents(registry);
}
