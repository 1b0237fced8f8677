#pragma once
// Plays nothing but keeps time: each playing voice advances by the real frame time × its
// pitch, wraps when looping and stops at the clip's end otherwise.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend final : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool silent() const override { return true; }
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
  void setListener(const Vec3&, const Quat&) override {}
  void advance(double seconds) override;

 private:
  struct Slot {
    bool used = false;
    VoiceState state = VoiceState::Stopped;
    double time = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
  };
  Slot* slot(Voice voice);
  const Slot* slot(Voice voice) const;

  std::vector<Slot> slots_;
  std::vector<Voice> free_;
};

}  // namespace engine
