/*
 * Destroys its own object when a bowl's blower collider enters, recognising the bowl by two names.
 */
#include "zorvik/level/Destroy_On_Bowl_Collider_Hit.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/LevelNames.h"

void Destroy_On_Bowl_Collider_Hit::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isNamed(other, "Blower_Collider")) return;
  // The collider's name alone is not enough: its parent must match too.
  engine::SceneObject* parent = other.object().parent();
  if (parent && parent->name() == level_names::kBowlWithColliders) world().destroy(object());
}
