/*
 * Runs an endless coroutine that alternates closing and opening moves, each firing the same
 * animator trigger and playing its own clip. As the trigger carries no direction, the first call
 * must be the closing one for sound and animation to agree.
 */
#include "zorvik/level/Crasher_Controller.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/LevelAudio.h"

namespace {
constexpr float kVolume = 0.5f;
constexpr float kMaxDistance = 30;
}  // namespace

void Crasher_Controller::describe(engine::ComponentTypeBuilder<Crasher_Controller>& type) {
  type.field("_startDelay", &Crasher_Controller::_startDelay)
      .field("_audioSwitch", &Crasher_Controller::_audioSwitch);
}

void Crasher_Controller::awake() {
  // Created without a clip, because each move passes its own to play.
  _audioSource = &level_audio::addPositionalSource(object(), nullptr, kVolume, kMaxDistance, false);
  _animator = object().getComponent<engine::Animator>();
}

void Crasher_Controller::start() { startRoutine(cycle()); }

void Crasher_Controller::move(bool closing) {
  if (_animator) _animator->setTrigger("_Trigger");
  // Tested after the trigger, so the switch mutes the crusher without stopping it.
  if (!_audioSwitch) return;
  const auto* clips = level_audio::clips();
  if (clips) level_audio::play(_audioSource, closing ? clips->CrasherClose_Clip : clips->CrasherOpen_Clip);
}

engine::Routine Crasher_Controller::cycle() {
  // The flag stays set because the loop never ends, so a second start returns at once.
  if (_isLerping) co_return;
  _isLerping = true;
  co_await engine::WaitSeconds{_startDelay};
  for (;;) {
    move(true);
    co_await engine::WaitRealSeconds{kClosedSeconds};
    move(false);
    co_await engine::WaitRealSeconds{kOpenSeconds};
    co_await engine::NextFixedStep{};
  }
}
