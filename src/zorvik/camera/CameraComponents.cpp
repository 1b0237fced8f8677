#include "zorvik/camera/CameraComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/camera/Boundary_Follow_Active_Bowl_With_Offset.h"
#include "zorvik/camera/Follow_Active_Bowl.h"
#include "zorvik/camera/Follow_The_Egg.h"
#include "zorvik/camera/LookAt_MainCamera.h"

void registerCameraComponents(engine::ComponentRegistry& registry) {
  registry.add<Boundary_Follow_Active_Bowl_With_Offset>();
  registry.add<Follow_Active_Bowl>();
  registry.add<Follow_The_Egg>();
  registry.add<LookAt_MainCamera>();
}
