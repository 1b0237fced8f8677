#pragma once
// Where sources actually sound. Two implementations: OpenAL Soft on a device, and a silent
// one for machines without sound (CI, --headless) that still keeps each voice's playing
// state and time, so game logic behaves the same on both.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Math.h"

namespace engine {

enum class VoiceState { Stopped, Playing, Paused };

// What a voice should sound like, worked out by the audio system each frame.
struct VoiceParams {
  float gain = 1;   // volume × mixer group × distance roll-off, already combined
  float pitch = 1;  // playback rate
  bool loop = false;
  bool spatial = false;  // positioned in the world (panned); otherwise centred
  Vec3 position{0, 0, 0};
};

class AudioBackend {
 public:
  using Voice = std::uint32_t;  // 0 is never a voice

  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual bool silent() const = 0;

  // 0 (logged) when no more voices can be made.
  virtual Voice createVoice() = 0;
  virtual void destroyVoice(Voice voice) = 0;
  // Starts the clip at `fromSeconds` of clip time, replacing whatever the voice played.
  virtual void play(Voice voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                    double fromSeconds) = 0;
  virtual void stop(Voice voice) = 0;
  virtual void pause(Voice voice) = 0;
  virtual void resume(Voice voice) = 0;
  virtual VoiceState state(Voice voice) const = 0;
  // Seconds of clip time played (0 when stopped).
  virtual double time(Voice voice) const = 0;
  virtual void setTime(Voice voice, double seconds) = 0;
  virtual void update(Voice voice, const VoiceParams& params) = 0;
  virtual void setListener(const Vec3& position, const Quat& rotation) = 0;
  // Moves playback on by `seconds` of real time. The silent backend's only clock; a device
  // keeps its own time and ignores this.
  virtual void advance(double seconds) = 0;
};

}  // namespace engine
