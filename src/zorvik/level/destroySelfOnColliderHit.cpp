/*
 * Checks each entering collider by name through level_names and, while this component is active
 * and enabled, has the world destroy the whole object on a match.
 */
#include "zorvik/level/destroySelfOnColliderHit.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/level/LevelNames.h"

void destroySelfOnColliderHit::describe(engine::ComponentTypeBuilder<destroySelfOnColliderHit>& type) {
  type.field("colliderName", &destroySelfOnColliderHit::colliderName);
}

void destroySelfOnColliderHit::onTriggerEnter(engine::Collider& other) {
  if (isActiveAndEnabled() && level_names::isNamed(other, colliderName)) world().destroy(object());
}
