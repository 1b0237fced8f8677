#pragma once
// Group levels in decibels, set through exposed parameters by name:
//   "masterVol" → Master, "musicVol" → Music, "sfxVol" → Effects, "menusVol" → Menus.
// Levels lie in [-80, +20] dB; gain = 10^(dB / 20), and -80 dB is silence (gain 0).
// A source's group gain is its group's gain times Master's.
#include <array>
#include <string_view>

#include "engine/audio/MixerGroup.h"

namespace engine {

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80;
  static constexpr float kMaxDb = 20;

  static float dbToGain(float db);

  // False (logged) for an unknown parameter or a value that is not a number.
  bool setFloat(std::string_view parameter, float db);
  // False (logged) for an unknown parameter; `db` is left as it was.
  bool getFloat(std::string_view parameter, float& db) const;

  float groupDb(MixerGroup group) const { return db_[static_cast<int>(group)]; }
  void setGroupDb(MixerGroup group, float db);
  float groupGain(MixerGroup group) const;

 private:
  static int parameterGroup(std::string_view parameter);
  std::array<float, kMixerGroupCount> db_{};  // all 0 dB
};

}  // namespace engine
