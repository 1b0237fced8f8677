/*
 * Pushes a body once when its collider enters; staying inside adds no further force.
 */
#include "zorvik/level/Add_Force_On_Trigger_Enter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

void Add_Force_On_Trigger_Enter::describe(engine::ComponentTypeBuilder<Add_Force_On_Trigger_Enter>& type) {
  type.field("forceToAdd", &Add_Force_On_Trigger_Enter::forceToAdd);
}

void Add_Force_On_Trigger_Enter::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled()) return;
  engine::RigidBody* body = other.attachedRigidBody();
  if (!body) return;  // a static collider or another trigger: nothing to push
  // The force points along world +Y, however this trigger is turned.
  body->addForce({0, forceToAdd, 0}, engine::ForceMode::Force);
}
