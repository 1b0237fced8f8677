/*
 * Adds the camera folder's component types to the registry it is given, in one call.
 */
#include "zorvik/camera/CameraComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/camera/Boundary_Follow_Active_Bowl_With_Offset.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/camera/EscapeCinema_Panel_Controller.h"
#include "zorvik/camera/Follow_Active_Bowl.h"
#include "zorvik/camera/Follow_The_Egg.h"
#include "zorvik/camera/LookAt_MainCamera.h"
#include "zorvik/camera/UI_Slides_Controller.h"

// The registry is the caller's and is only filled here. A further camera component needs its own
// add line and its header included above.
void registerCameraComponents(engine::ComponentRegistry& registry) {
  registry.add<Boundary_Follow_Active_Bowl_With_Offset>();
  registry.add<Follow_Active_Bowl>();
  registry.add<Follow_The_Egg>();
  registry.add<LookAt_MainCamera>();
  registry.add<Cinema_Manager>();
  registry.add<UI_Slides_Controller>();
  registry.add<EscapeCinema_Panel_Controller>();
}
