/*
 * Looks up the main camera once, in start, and turns the object toward it on every update; with no
 * camera the rotation stays as it is.
 */
#include "zorvik/camera/LookAt_MainCamera.h"

#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"

void LookAt_MainCamera::describe(engine::ComponentTypeBuilder<LookAt_MainCamera>& type) {
  type.field("faceOnly", &LookAt_MainCamera::faceOnly);
}

void LookAt_MainCamera::start() {
  if (engine::Camera* cam = engine::Camera::main(world())) _Camera = cam->object().handle();
}

void LookAt_MainCamera::update() {
  if (_Camera) transform().lookAt(_Camera->transform().position(), engine::math::kUp);
}
