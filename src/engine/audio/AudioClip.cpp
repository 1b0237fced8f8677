#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <atomic>

namespace engine {

namespace {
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
  std::shared_ptr<AudioClip> clip;
  if (info.channels != 1 && info.channels != 2) {
    error = std::to_string(info.channels) + " channels (only mono and stereo are played)";
  } else if (info.frames <= 0 || info.frames > kMaxSamples / info.channels) {
    error =
        info.frames <= 0 ? "no sound in the file" : "longer than " + std::to_string(kMaxSamples) + " samples";
  } else {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    if (read <= 0) {
      error = std::string("cannot decode: ") + sf_strerror(file);
    } else {
      samples.resize(static_cast<std::size_t>(read * info.channels));
      clip = fromSamples(path, info.channels, info.samplerate, std::move(samples), error);
    }
  }
  sf_close(file);
  return clip;
}

}  // namespace engine
