/*
 * Imitates playback with a clock alone, so that sources start, pause, loop and end without a sound
 * device. Each voice is a Slot, found by its number minus 1. The calls only change a slot's state,
 * time or parameters; advance() is what moves playing voices forward and stops those that reach
 * their end.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

SilentBackend::Slot* SilentBackend::slot(Voice voice) {
  // Null for voice 0, unknown numbers and destroyed voices. The pointer must not be kept across
  // createVoice(), which may move the slots.
  return voice >= 1 && voice <= slots_.size() && slots_[voice - 1].used ? &slots_[voice - 1] : nullptr;
}
const SilentBackend::Slot* SilentBackend::slot(Voice voice) const {
  return voice >= 1 && voice <= slots_.size() && slots_[voice - 1].used ? &slots_[voice - 1] : nullptr;
}

AudioBackend::Voice SilentBackend::createVoice() {
  Voice v;
  if (!free_.empty()) {
    v = free_.back();
    free_.pop_back();
  } else {
    slots_.emplace_back();
    v = static_cast<Voice>(slots_.size());
  }
  // A reused number starts with no clip, time or parameters left from its former owner.
  slots_[v - 1] = Slot{};
  slots_[v - 1].used = true;
  return v;
}

void SilentBackend::destroyVoice(Voice voice) {
  if (Slot* s = slot(voice)) {
    *s = Slot{};
    free_.push_back(voice);
  }
}

void SilentBackend::play(Voice voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                         double fromSeconds) {
  Slot* s = slot(voice);
  if (!s || !clip) return;
  s->clip = clip;
  s->params = params;
  s->time = std::clamp(fromSeconds, 0.0, clip->length());
  s->state = VoiceState::Playing;
}

void SilentBackend::stop(Voice voice) {
  if (Slot* s = slot(voice)) {
    s->state = VoiceState::Stopped;
    s->time = 0;
  }
}

void SilentBackend::pause(Voice voice) {
  if (Slot* s = slot(voice); s && s->state == VoiceState::Playing) s->state = VoiceState::Paused;
}

void SilentBackend::resume(Voice voice) {
  if (Slot* s = slot(voice); s && s->state == VoiceState::Paused) s->state = VoiceState::Playing;
}

VoiceState SilentBackend::state(Voice voice) const {
  const Slot* s = slot(voice);
  return s ? s->state : VoiceState::Stopped;
}

double SilentBackend::time(Voice voice) const {
  const Slot* s = slot(voice);
  return s ? s->time : 0;
}

void SilentBackend::setTime(Voice voice, double seconds) {
  // A stopped voice ignores seeking, and play() sets the time afresh.
  if (Slot* s = slot(voice); s && s->clip && s->state != VoiceState::Stopped)
    s->time = std::clamp(seconds, 0.0, s->clip->length());
}

void SilentBackend::update(Voice voice, const VoiceParams& params) {
  if (Slot* s = slot(voice)) s->params = params;
}

void SilentBackend::advance(double seconds) {
  // Also turns away NaN, which would otherwise stay in the voices' times.
  if (!(seconds > 0)) return;
  for (Slot& s : slots_) {
    if (!s.used || s.state != VoiceState::Playing || !s.clip) continue;
    const double length = s.clip->length();
    s.time += seconds * std::max(0.0f, s.params.pitch);
    // A tiny tolerance so a clip of exactly N frames ends on frame N, not N + 1.
    if (s.time + 1e-9 < length) continue;
    if (s.params.loop && length > 0) {
      // fmod keeps the overshoot: a 2 s clip at 1.9 s advanced by 0.3 s goes on at 0.2 s. A step
      // longer than the clip wraps as many times as needed.
      s.time = std::fmod(s.time + 1e-9, length);
    } else {
      s.state = VoiceState::Stopped;
      s.time = 0;
    }
  }
}

}  // namespace engine
