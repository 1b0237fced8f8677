/*
 * Passes the egg's entry on to the linked Catch_And_Flip as a flipDown call, provided both this
 * trigger and that component are active and enabled.
 */
#include "zorvik/level/onTriggerEnter_flipDown.h"

#include "zorvik/level/Catch_And_Flip.h"
#include "zorvik/level/LevelNames.h"

void onTriggerEnter_flipDown::describe(engine::ComponentTypeBuilder<onTriggerEnter_flipDown>& type) {
  type.field("_catchAndFlip", &onTriggerEnter_flipDown::_catchAndFlip);
}

void onTriggerEnter_flipDown::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other)) return;
  if (_catchAndFlip && _catchAndFlip->isActiveAndEnabled()) _catchAndFlip->flipDown();
}
