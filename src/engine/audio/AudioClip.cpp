/*
 * Makes clips either from samples already in memory or from a sound file. Both ways apply the same
 * limits on channels, rate and length before a clip is built, then give it a fresh id. A clip made
 * from a file keeps its path and the header's figures; samples() opens that file a second time on
 * its first call and fills the mutable buffer. Callers therefore see one kind of object, whichever
 * way it was made.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <atomic>

#include "engine/log/Log.h"

namespace engine {

namespace {
// Atomic, so clips made on different threads still get different ids. Counting starts at 1, which
// leaves the default id_ of 0 to clips that neither factory has finished.
std::atomic<std::uint64_t> nextClipId{1};
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<std::int16_t> samples, std::string& error) {
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (only mono and stereo are played)";
    return nullptr;
  }
  if (sampleRate < 8000 || sampleRate > 192000) {
    error = "sample rate " + std::to_string(sampleRate) + " Hz is out of range";
    return nullptr;
  }
  if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
    error = "no whole frames of sound";
    return nullptr;
  }
  if (static_cast<std::int64_t>(samples.size()) > kMaxSamples) {
    error = "longer than " + std::to_string(kMaxSamples) + " samples";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->sampleRate_ = sampleRate;
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
  clip->samples_ = std::move(samples);
  clip->id_ = nextClipId++;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  sf_close(file);
  if (info.channels != 1 && info.channels != 2) {
    error = std::to_string(info.channels) + " channels (only mono and stereo are played)";
    return nullptr;
  }
  // Must follow the channel check, which rules out dividing by 0. Dividing the limit avoids
  // multiplying an unchecked frame count: stereo allows 16777216 / 2 = 8388608 frames.
  if (info.frames <= 0 || info.frames > kMaxSamples / info.channels) {
    error =
        info.frames <= 0 ? "no sound in the file" : "longer than " + std::to_string(kMaxSamples) + " samples";
    return nullptr;
  }
  if (info.samplerate < 8000 || info.samplerate > 192000) {
    error = "sample rate " + std::to_string(info.samplerate) + " Hz is out of range";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = path;
  clip->path_ = path;
  clip->channels_ = info.channels;
  clip->sampleRate_ = info.samplerate;
  clip->frames_ = info.frames;
  clip->id_ = nextClipId++;
  return clip;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  // Threads that ask at the same time wait here until one of them has decoded. A failed decode
  // also counts as done, so it is not tried again.
  std::call_once(decoded_, [this] {
    if (path_.empty()) return;
    SF_INFO info{};
    SNDFILE* file = sf_open(path_.c_str(), SFM_READ, &info);
    sf_count_t read = 0;
    // The file may have changed since load(); a different channel count would not fit a buffer
    // sized from channels_.
    if (file && info.channels == channels_) {
      samples_.resize(static_cast<std::size_t>(frames_ * channels_));
      read = sf_readf_short(file, samples_.data(), frames_);
    }
    if (read <= 0) {
      log::error("AudioClip : \ncannot decode {}: {}", path_, sf_strerror(file));
      samples_.clear();
    } else {
      samples_.resize(static_cast<std::size_t>(read * channels_));
    }
    if (file) sf_close(file);
  });
  return samples_;
}

}  // namespace engine
