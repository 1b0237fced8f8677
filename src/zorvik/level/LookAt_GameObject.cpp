/*
 * Reads the target's position afresh on each update, so a moving target is followed; without a
 * target the rotation stays.
 */
#include "zorvik/level/LookAt_GameObject.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void LookAt_GameObject::describe(engine::ComponentTypeBuilder<LookAt_GameObject>& type) {
  type.field("_TargetTransform", &LookAt_GameObject::_TargetTransform);
}

void LookAt_GameObject::update() {
  if (_TargetTransform) transform().lookAt(_TargetTransform->transform().position());
}
