/*
 * Adds twenty component types to the registry passed in and keeps no state of its own. Each type
 * is named explicitly, and its header is included above so that the template sees the full class.
 * A new type for this group therefore needs both an include and an add line.
 */
#include "zorvik/level/ContraptionComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/camera/activate_followCameraPoint_onTriggerEnter.h"
#include "zorvik/camera/followCameraPoint.h"
#include "zorvik/level/Activate_Cinema_Path.h"
#include "zorvik/level/Activate_Flip_And_Catch.h"
#include "zorvik/level/AddMotionOnParticlesCollision.h"
#include "zorvik/level/AddMotionOnParticlesCollision_3D.h"
#include "zorvik/level/AddMotion_By_One_Air_Blower.h"
#include "zorvik/level/AddMotion_By_TwoSided_Air_Blowers.h"
#include "zorvik/level/AddMotion_By_Two_Air_Blowers.h"
#include "zorvik/level/Add_Force_On_Trigger_Enter.h"
#include "zorvik/level/Air_Blower_Functions.h"
#include "zorvik/level/Catch_And_Flip.h"
#include "zorvik/level/Flip_And_Catch.h"
#include "zorvik/level/Flip_And_Catch_V2.h"
#include "zorvik/level/Flip_And_Release.h"
#include "zorvik/level/Flip_And_Release_V2.h"
#include "zorvik/level/Follow_Cinema_Path.h"
#include "zorvik/level/RecieveForce_OnParticlesCollision.h"
#include "zorvik/level/onTriggerEnter_flipDown.h"
#include "zorvik/level/onTriggerEnter_flipUp.h"

void registerContraptionComponents(engine::ComponentRegistry& registry) {
  registry.add<Air_Blower_Functions>();
  registry.add<AddMotion_By_One_Air_Blower>();
  registry.add<AddMotion_By_Two_Air_Blowers>();
  registry.add<AddMotion_By_TwoSided_Air_Blowers>();
  registry.add<AddMotionOnParticlesCollision>();
  registry.add<AddMotionOnParticlesCollision_3D>();
  registry.add<RecieveForce_OnParticlesCollision>();
  registry.add<Add_Force_On_Trigger_Enter>();
  // The V2 classes are separate types from their plain namesakes, so each one needs its own entry.
  registry.add<Flip_And_Catch_V2>();
  registry.add<Flip_And_Catch>();
  registry.add<Flip_And_Release_V2>();
  registry.add<Flip_And_Release>();
  // The two triggers that follow call this bowl's flipDown() and flipUp(), so the three belong
  // together.
  registry.add<Catch_And_Flip>();
  registry.add<onTriggerEnter_flipDown>();
  registry.add<onTriggerEnter_flipUp>();
  registry.add<Activate_Flip_And_Catch>();
  registry.add<Follow_Cinema_Path>();
  registry.add<Activate_Cinema_Path>();
  // These last two are declared in the camera folder but registered here, with the path rides.
  registry.add<followCameraPoint>();
  registry.add<activate_followCameraPoint_onTriggerEnter>();
}
