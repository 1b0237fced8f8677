/*
 * Turns a matching trigger entry into a sound request: onTriggerEnter() filters by the entering
 * object's name and starts playAfter(), which waits and then calls the world's sound manager.
 */
#include "zorvik/services/PlayAudio_OnTriggerEnter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/services/SoundManagerClass.h"

namespace {

// The clip name is copied into the routine, so changing the field during the wait does not affect
// a pending sound.
engine::Routine playAfter(engine::ComponentHandle<PlayAudio_OnTriggerEnter> self, std::string clipName,
                          double delay) {
  co_await engine::WaitSeconds{delay};
  // The component may have gone during the wait.
  if (!self) co_return;
  SoundManagerClass* sounds = self->world().service<SoundManagerClass>();
  if (!sounds) {
    engine::log::error("PlayAudio_OnTriggerEnter : \nno sound manager is running to play \"{}\"", clipName);
    co_return;
  }
  sounds->PlaySound(clipName);
}

}  // namespace

void PlayAudio_OnTriggerEnter::describe(engine::ComponentTypeBuilder<PlayAudio_OnTriggerEnter>& type) {
  type.field("_clipName", &PlayAudio_OnTriggerEnter::_clipName)
      .field("otherTriggerName", &PlayAudio_OnTriggerEnter::otherTriggerName)
      .field("timeOutBeforeStart", &PlayAudio_OnTriggerEnter::timeOutBeforeStart);
}

void PlayAudio_OnTriggerEnter::onTriggerEnter(engine::Collider& other) {
  // Trigger messages reach disabled components as well.
  if (!isActiveAndEnabled() || other.object().name() != otherTriggerName) return;
  // Each matching entry starts its own wait, so two entries within the delay lead to two
  // PlaySound() calls.
  startRoutine(
      playAfter(engine::ComponentHandle<PlayAudio_OnTriggerEnter>(this), _clipName, timeOutBeforeStart));
}
