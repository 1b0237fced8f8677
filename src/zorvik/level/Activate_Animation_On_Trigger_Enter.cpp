/*
 * Turns a matching trigger entry into a delayed animator trigger. onTriggerEnter checks the name
 * and the animator, then schedules Activate_Animator, which checks the animator again before using
 * it. The animator's name is saved in start so that a warning can still give it after the animator
 * is gone.
 */
#include "zorvik/level/Activate_Animation_On_Trigger_Enter.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/LevelNames.h"

void Activate_Animation_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Activate_Animation_On_Trigger_Enter>& type) {
  using A = Activate_Animation_On_Trigger_Enter;
  type.field("_Animator", &A::_Animator)
      .field("Animator_Trigger_Name", &A::Animator_Trigger_Name)
      .field("otherTriggerName", &A::otherTriggerName)
      .field("timeOutBeforeStart", &A::timeOutBeforeStart)
      .method("Activate_Animator", &A::Activate_Animator);
}

void Activate_Animation_On_Trigger_Enter::start() {
  // Only a name to report with: none when nothing is assigned.
  Animator_Name = _Animator ? _Animator->object().name() : std::string();
}

void Activate_Animation_On_Trigger_Enter::reportMissing() const {
  engine::log::warn("Activate_Animation_On_Trigger_Enter : \nAnimater {} is not assigned or destroyed",
                    Animator_Name);
}

void Activate_Animation_On_Trigger_Enter::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isNamed(other, otherTriggerName)) return;
  if (!_Animator) {
    reportMissing();
    return;
  }
  // The method is given by name, so this string must stay equal to the one in describe. Nothing
  // here holds back a second matching entry, which schedules a call of its own.
  invoke("Activate_Animator", timeOutBeforeStart);
}

void Activate_Animation_On_Trigger_Enter::Activate_Animator() {
  // The animator may have gone while the delay ran.
  if (!_Animator) {
    reportMissing();
    return;
  }
  _Animator->setTrigger(Animator_Trigger_Name);
}
