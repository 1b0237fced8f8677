/*
 * Passes the egg's entry on to the linked Catch_And_Flip as a flipUp call, provided both this
 * trigger and that component are active and enabled.
 */
#include "zorvik/level/onTriggerEnter_flipUp.h"

#include "zorvik/level/Catch_And_Flip.h"
#include "zorvik/level/LevelNames.h"

void onTriggerEnter_flipUp::describe(engine::ComponentTypeBuilder<onTriggerEnter_flipUp>& type) {
  type.field("_catchAndFlip", &onTriggerEnter_flipUp::_catchAndFlip);
}

void onTriggerEnter_flipUp::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other)) return;
  if (_catchAndFlip && _catchAndFlip->isActiveAndEnabled()) _catchAndFlip->flipUp();
}
