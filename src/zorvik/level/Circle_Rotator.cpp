/*
 * Creates its own sound source in awake, starts it in start if _audioSwitch is set, and then turns
 * the object on every fixed step. The order matters because PlaySound uses the source that awake
 * stored.
 */
#include "zorvik/level/Circle_Rotator.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelAudio.h"
#include "zorvik/level/PlayPause.h"
#include "zorvik/services/SoundManagerClass.h"

void Circle_Rotator::describe(engine::ComponentTypeBuilder<Circle_Rotator>& type) {
  using C = Circle_Rotator;
  type.field("Speed", &C::Speed)
      .enumField("rotationAxis", &C::rotationAxis, motion_axes::valueNames())
      .field("_audioSwitch", &C::_audioSwitch)
      .field("_volume", &C::_volume)
      .field("_speedPitch", &C::_speedPitch)
      .field("_maxDistance", &C::_maxDistance)
      .method("PlaySound", &C::PlaySound);
}

void Circle_Rotator::awake() {
  const auto* clips = level_audio::clips();
  // The source is created even when the clip set is missing, then with a null clip.
  _audioSource = &level_audio::addPositionalSource(object(), clips ? clips->CircleRotator_Clip : nullptr,
                                                   _volume, _maxDistance, true);
}

void Circle_Rotator::start() {
  if (_audioSwitch) PlaySound();
}

void Circle_Rotator::PlaySound() { level_audio::play(_audioSource); }

void Circle_Rotator::fixedUpdate() {
  // Read again on each step, so a changed rotationAxis takes effect on the next one.
  Rotation_Vector = motion_axes::unitVector(rotationAxis);
  if (play_pause::paused()) return;
  // At speed 100 a 0.02 s step turns the object by 2 degrees.
  transform().rotate(Rotation_Vector * (static_cast<float>(time().deltaTime()) * Speed), engine::Space::Self);
}
