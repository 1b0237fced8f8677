#pragma once
// A sound on a scene object. Plays one clip at a time through a mixer group. 2D sources
// sound the same wherever they are; 3D sources (spatialBlend 0.5 or more) are panned from
// the listener and fade with distance (see RolloffMode.h). Doppler is always off.
// Playback time runs in real (unscaled) time: the time scale does not slow sounds.
// Disabling the component or its object stops it; playOnAwake plays on each enable.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/RolloffMode.h"
#include "engine/object/Component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
  ZK_COMPONENT(AudioSource)
 public:
  // Scene fields; changes take effect by the end of the frame.
  std::string clipPath;  // "clip": a path below the streaming-assets folder
  float volume = 1;      // 0..1
  float pitch = 1;       // playback rate, 0.01..10
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 is 2D, 1 is 3D
  float minDistance = 1;
  float maxDistance = 500;
  RolloffMode rolloffMode = RolloffMode::Logarithmic;
  MixerGroup output = MixerGroup::Master;

  void setClip(std::shared_ptr<const AudioClip> clip);
  // Loads through the audio system's cache; false (logged) when it cannot be loaded.
  bool setClip(const std::string& path);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

  // Starts the clip from its beginning (again, if it was playing). Logged and ignored
  // without a clip or while the object is inactive.
  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  double time() const;
  void setTime(double seconds);

  // The gain last handed to the output: volume × group × distance.
  float effectiveGain() const { return gain_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Called by the audio system at the end of each frame.
  VoiceParams params(const Audio& audio) const;
  void sync(Audio& audio);

 private:
  Audio* audio() const;

  std::shared_ptr<const AudioClip> clip_;
  AudioBackend::Voice voice_ = 0;
  float gain_ = 0;
};

}  // namespace engine
