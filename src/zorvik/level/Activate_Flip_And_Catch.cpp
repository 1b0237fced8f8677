/*
 * Finds the bowl's flipper once in start and enables it whenever the bowl, or an object below it
 * in the hierarchy, enters the trigger.
 */
#include "zorvik/level/Activate_Flip_And_Catch.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/Flip_And_Catch.h"

void Activate_Flip_And_Catch::describe(engine::ComponentTypeBuilder<Activate_Flip_And_Catch>& type) {
  type.field("The_Bowl", &Activate_Flip_And_Catch::The_Bowl);
}

void Activate_Flip_And_Catch::start() {
  // A bowl without a flipper leaves the handle empty; its arrival is then logged but enables
  // nothing. A flipper added later is not picked up.
  if (The_Bowl) _Flip_And_Catch = The_Bowl->getComponent<Flip_And_Catch>();
}

void Activate_Flip_And_Catch::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !The_Bowl) return;
  // The bowl's colliders sit on its children: any of them is the bowl arriving.
  engine::SceneObject& entering = other.object();
  if (&entering != The_Bowl.get() && !entering.isChildOf(*The_Bowl)) return;
  if (_Flip_And_Catch) _Flip_And_Catch->setEnabled(true);
  engine::log::info("Activate_Flip_And_Catch : \nActivate filp and catch");
}
