#pragma once
// OpenAL Soft on the default output device, or on a loopback device that renders into
// memory (used to check real mixing without a sound card). Distance attenuation is done
// by the audio system itself (one formula for both backends), so every OpenAL source
// has roll-off 0 and gets its final gain; positions only pan. Doppler is off.
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  // nullptr with a reason when no device or context can be had.
  static std::unique_ptr<OpenAlBackend> open(std::string& error);
  static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate, std::string& error);
  ~OpenAlBackend() override;

  const char* name() const override { return "OpenAL"; }
  bool silent() const override { return false; }
  Voice createVoice() override;
  void destroyVoice(Voice voice) override;
  void play(Voice voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
            double fromSeconds) override;
  void stop(Voice voice) override;
  void pause(Voice voice) override;
  void resume(Voice voice) override;
  VoiceState state(Voice voice) const override;
  double time(Voice voice) const override;
  void setTime(Voice voice, double seconds) override;
  void update(Voice voice, const VoiceParams& params) override;
  void setListener(const Vec3& position, const Quat& rotation) override;
  void advance(double) override {}

  // Loopback only: mixes `frames` stereo frames of output into interleaved 16-bit samples.
  std::vector<std::int16_t> render(int frames);

 private:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback);
  unsigned bufferFor(const AudioClip& clip, bool mono);
  unsigned source(Voice voice) const;
  void checkError(const char* what) const;

  ALCdevice* device_;
  ALCcontext* context_;
  bool loopback_;
  std::vector<unsigned> sources_;  // voice - 1 → OpenAL source; 0 when free
  std::vector<Voice> free_;
  std::map<std::pair<std::uint64_t, bool>, unsigned> buffers_;  // (clip id, mono) → buffer
  std::map<Voice, std::shared_ptr<const AudioClip>> playing_;   // keeps clips alive while bound
  mutable bool errorReported_ = false;
};

}  // namespace engine
