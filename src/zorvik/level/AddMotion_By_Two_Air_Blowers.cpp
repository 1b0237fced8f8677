/*
 * Lets a bowl climb three points in order by gating two burst colliders with two flags. The
 * trigger handler only reads the flags; the base's routines change them through the hooks as the
 * bowl locks, waits and slides. On a falling rail with UseGravity a full round goes: lock on 1
 * opens push 2, lock on 2 closes it, the slide to 1 reopens it, and the next slide reopens push 1.
 */
#include "zorvik/level/AddMotion_By_Two_Air_Blowers.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

void AddMotion_By_Two_Air_Blowers::describe(
    engine::ComponentTypeBuilder<AddMotion_By_Two_Air_Blowers>& type) {
  describeRail(type);
  type.field("Collider_1_Name", &AddMotion_By_Two_Air_Blowers::Collider_1_Name)
      .field("Collider_2_Name", &AddMotion_By_Two_Air_Blowers::Collider_2_Name)
      .field("eggOnboard", &AddMotion_By_Two_Air_Blowers::eggOnboard);
}

void AddMotion_By_Two_Air_Blowers::awake() {
  if (!takeRail(3)) return;
  // Measured from where the bowl stands at wake-up, not from point 0, so a bowl placed off the
  // rail's start still heads for point 1.
  Distance_Vector_1 = point(1) - mover()->transform().position();
  Distance_Vector_2 = point(2) - point(1);
}

void AddMotion_By_Two_Air_Blowers::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !usable()) return;
  const std::string& name = other.object().name();
  const bool first = name == Collider_1_Name && First_Lerp_Ready;
  const bool second = name == Collider_2_Name && Second_Lerp_Ready;
  if (!first && !second) return;
  if (eggOnboard) {
    Level_Controller* level = Level_Controller::Instance();
    if (!level || level->Active_Bowl_GameObject.get() != mover()) return;
  }
  if (first) {
    logLine("I am hit by Air Brust Clone 1 .......................");
    pushTowards(1, Distance_Vector_1);
  } else {
    logLine("I am hit by Air Brust Clone 2 .......................");
    pushTowards(2, Distance_Vector_2);
  }
}

// Reaching point 1 swaps the flags, so a repeated first burst is ignored while the bowl rests
// there.
void AddMotion_By_Two_Air_Blowers::onLocked(int k) {
  if (k == 2) {
    logLine("second point reached - locking second lerp!");
    Second_Lerp_Ready = false;
  } else if (k == 1) {
    First_Lerp_Ready = false;
    Second_Lerp_Ready = true;
  }
}

// Runs once the wait at point 1 is over: the bowl is about to slide to point 0, so push 2 closes.
void AddMotion_By_Two_Air_Blowers::onGravityTimeout(int k) {
  if (k == 1) Second_Lerp_Ready = false;
}

void AddMotion_By_Two_Air_Blowers::whileSliding(int k) {
  if (k == 2) Second_Lerp_Ready = true;
  if (k == 1) First_Lerp_Ready = true;
}
