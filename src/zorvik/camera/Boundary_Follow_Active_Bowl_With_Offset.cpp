/*
 * Places its object on the level's active bowl, first after one fixed step and then on each update
 * while EnableUpdate is set.
 */
#include "zorvik/camera/Boundary_Follow_Active_Bowl_With_Offset.h"

#include "engine/object/SceneObject.h"
#include "zorvik/level/Level_Controller.h"

void Boundary_Follow_Active_Bowl_With_Offset::describe(
    engine::ComponentTypeBuilder<Boundary_Follow_Active_Bowl_With_Offset>& type) {
  using B = Boundary_Follow_Active_Bowl_With_Offset;
  type.field("EnableUpdate", &B::EnableUpdate).field("Offset", &B::Offset).field("Speed", &B::Speed);
}

void Boundary_Follow_Active_Bowl_With_Offset::start() { startRoutine(begin()); }

// Follows once before switching updates on, so the marker is placed without waiting for the next
// update.
engine::Routine Boundary_Follow_Active_Bowl_With_Offset::begin() {
  co_await engine::NextFixedStep{};
  follow();
  EnableUpdate = true;
}

// Asks the level again on each call, so a change of active bowl is picked up. Without a level or a
// bowl the marker stays where it was.
void Boundary_Follow_Active_Bowl_With_Offset::follow() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  if (Active_Bowl_GameObject) transform().setPosition(Active_Bowl_GameObject->transform().position());
}

void Boundary_Follow_Active_Bowl_With_Offset::update() {
  if (EnableUpdate) follow();
}
