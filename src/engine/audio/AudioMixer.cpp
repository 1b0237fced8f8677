/*
 * Keeps one decibel level per group and turns it into gain only when asked. Access by name goes
 * through parameterGroup() to an index; setFloat() then stores through setGroupDb(), whose clamp
 * keeps levels in range.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
// The order must match MixerGroup, because an index found here is cast to that enum.
constexpr std::string_view kParameters[kMixerGroupCount] = {"masterVol", "musicVol", "sfxVol", "menusVol"};
}

float AudioMixer::dbToGain(float db) {
  if (!(db > kSilentDb)) return 0;  // also NaN
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

int AudioMixer::parameterGroup(std::string_view parameter) {
  for (int i = 0; i < kMixerGroupCount; ++i)
    if (kParameters[i] == parameter) return i;
  return -1;
}

bool AudioMixer::setFloat(std::string_view parameter, float db) {
  const int group = parameterGroup(parameter);
  if (group < 0) {
    log::error("AudioMixer : \nno exposed parameter \"{}\"", parameter);
    return false;
  }
  // Checked before storing, since std::clamp would let NaN through.
  if (!std::isfinite(db)) {
    log::error("AudioMixer : \n\"{}\" set to {}, which is not a level; kept {} dB", parameter, db,
               db_[group]);
    return false;
  }
  setGroupDb(static_cast<MixerGroup>(group), db);
  return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& db) const {
  const int group = parameterGroup(parameter);
  if (group < 0) {
    log::error("AudioMixer : \nno exposed parameter \"{}\"", parameter);
    return false;
  }
  db = db_[group];
  return true;
}

void AudioMixer::setGroupDb(MixerGroup group, float db) {
  db_[static_cast<int>(group)] = std::clamp(db, kSilentDb, kMaxDb);
}

float AudioMixer::groupGain(MixerGroup group) const {
  const float own = dbToGain(groupDb(group));
  // Master is not multiplied by itself: at -20 dB its gain is 0.1, and Music at 0 dB under it also
  // gets 0.1.
  return group == MixerGroup::Master ? own : own * dbToGain(groupDb(MixerGroup::Master));
}

}  // namespace engine
