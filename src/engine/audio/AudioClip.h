#pragma once
// Decoded sound: 16-bit PCM, mono or stereo, loaded from WAV, Ogg Vorbis, FLAC (anything
// libsndfile reads). Clips are shared; the audio system caches them by path. A clip from a
// file reads only the file's header when loaded and decodes the sound the first time its
// samples are asked for: the game loads every clip at start and plays few of them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Longest clip accepted: 16 M samples (about 3 minutes of 44.1 kHz stereo).
  static constexpr std::int64_t kMaxSamples = 16 * 1024 * 1024;

  // nullptr with a reason when the file is missing, unreadable or unsuitable.
  static std::shared_ptr<AudioClip> load(const std::string& path, std::string& error);
  // Interleaved samples; nullptr with a reason when the shape is wrong.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> samples, std::string& error);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  // Decodes on the first call (a file that fails then is logged and plays silence).
  const std::vector<std::int16_t>& samples() const;
  // Unique for the process's lifetime, so backends can key their buffers by it.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::int64_t frames_ = 0;
  std::string path_;  // still to decode when set
  mutable std::once_flag decoded_;
  mutable std::vector<std::int16_t> samples_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
