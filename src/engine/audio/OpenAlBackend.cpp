/*
 * Plays voices through OpenAL, giving each one its own source and each clip at most two shared
 * buffers. A factory opens the device and makes its context current before the constructor runs,
 * because the AL calls act on the current context. play() binds a buffer and starts the source,
 * update() refreshes its parameters, and the destructor releases everything in reverse order of
 * dependence. Voice numbers are indexes into sources_ plus 1, so 0 can mean no voice.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The engine's axes are left-handed (+Z forward); OpenAL's are right-handed (-Z forward).
void toAl(const Vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // On failure the context goes before the device it belongs to; alcCloseDevice fails while a
  // device still has contexts.
  if (!context || !alcMakeContextCurrent(context)) {
    error = "no OpenAL context on the sound device";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, false));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback devices";
    return nullptr;
  }
  // Extension functions are fetched by name at run time.
  auto openFn =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = openFn ? openFn(nullptr) : nullptr;
  if (!device) {
    error = "no OpenAL loopback device";
    return nullptr;
  }
  // Pairs of key and value, ended by 0. Stereo and 16-bit must agree with the buffer that render()
  // allocates.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_SHORT_SOFT,
                          ALC_FREQUENCY,
                          sampleRate,
                          0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "no OpenAL context on the loopback device";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, true));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
  alDopplerFactor(0.0f);
  alDistanceModel(AL_NONE);  // attenuation comes with the gain
  log::info("Audio : \nOpenAL output on \"{}\"", alcGetString(device_, ALC_DEVICE_SPECIFIER));
}

OpenAlBackend::~OpenAlBackend() {
  // The deletions below act on the current context, which may have been changed since it was
  // opened.
  alcMakeContextCurrent(context_);
  for (unsigned s : sources_)
    if (s) {
      alSourceStop(s);
      // Sources let go of their buffers first, because OpenAL refuses to delete a buffer that is
      // still attached to a source.
      alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(1, &s);
    }
  for (const auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  // A context must not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlBackend::checkError(const char* what) const {
  // Read even after an error has been reported, as alGetError also clears the stored error.
  const ALenum e = alGetError();
  if (e != AL_NO_ERROR && !errorReported_) {
    errorReported_ = true;  // once: a broken device would otherwise flood the log
    log::error("Audio : \nOpenAL error 0x{:x} in {}", static_cast<unsigned>(e), what);
  }
}

// Returns 0 for voice 0, for a number never given out and for a destroyed voice, so callers need a
// single test.
unsigned OpenAlBackend::source(Voice voice) const {
  return voice >= 1 && voice <= sources_.size() ? sources_[voice - 1] : 0;
}

AudioBackend::Voice OpenAlBackend::createVoice() {
  ALuint s = 0;
  // Drops any earlier error, so that the check below speaks for alGenSources alone.
  alGetError();
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR || !s) {
    log::error("Audio : \nOpenAL has no more sources");
    return 0;
  }
  alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  Voice v;
  // Freed numbers are used again before the list grows. After voice 2 of 3 is destroyed, the next
  // voice is 2 again, with its new source in sources_[1].
  if (!free_.empty()) {
    v = free_.back();
    free_.pop_back();
    sources_[v - 1] = s;
  } else {
    sources_.push_back(s);
    v = static_cast<Voice>(sources_.size());
  }
  return v;
}

void OpenAlBackend::destroyVoice(Voice voice) {
  ALuint s = source(voice);
  if (!s) return;
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);
  alDeleteSources(1, &s);
  sources_[voice - 1] = 0;
  // The source no longer uses the clip, so the reference that kept it alive can go.
  playing_.erase(voice);
  free_.push_back(voice);
  checkError("destroyVoice");
}

unsigned OpenAlBackend::bufferFor(const AudioClip& clip, bool mono) {
  // A positioned sound needs a mono buffer to be panned; stereo clips are mixed down.
  mono = mono && clip.channels() == 2;
  // For a mono clip the flag is already false here, so its 2D and 3D uses share one buffer. A
  // stereo clip can have two: one as it is, one mixed down.
  const auto key = std::make_pair(clip.id(), mono);
  if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip.samples();
  if (mono) {
    // Left 1000 and right -500 give 250. The sum is made in int, since 30000 + 30000 would not fit
    // in 16 bits.
    std::vector<std::int16_t> down(samples.size() / 2);
    for (std::size_t i = 0; i < down.size(); ++i)
      down[i] = static_cast<std::int16_t>((static_cast<int>(samples[2 * i]) + samples[2 * i + 1]) / 2);
    alBufferData(buffer, AL_FORMAT_MONO16, down.data(), static_cast<ALsizei>(down.size() * 2),
                 clip.sampleRate());
  } else {
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * 2), clip.sampleRate());
  }
  checkError("alBufferData");
  // Buffers stay until the backend is destroyed. Clip ids are not used twice, so an entry cannot
  // be mistaken for another clip's.
  buffers_[key] = buffer;
  return buffer;
}

void OpenAlBackend::play(Voice voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                         double fromSeconds) {
  const ALuint s = source(voice);
  if (!s || !clip) return;
  // OpenAL does not let the buffer of a playing or paused source be changed, so stop first.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(bufferFor(*clip, params.spatial)));
  playing_[voice] = clip;
  // Gain, pitch and position are set before the source starts, or its first moments would be heard
  // with the old ones. An offset set on a stopped source takes effect when it plays.
  update(voice, params);
  alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(fromSeconds, 0.0, clip->length())));
  alSourcePlay(s);
  checkError("play");
}

void OpenAlBackend::stop(Voice voice) {
  if (const ALuint s = source(voice)) alSourceStop(s);
}

void OpenAlBackend::pause(Voice voice) {
  if (const ALuint s = source(voice); s && state(voice) == VoiceState::Playing) alSourcePause(s);
}

void OpenAlBackend::resume(Voice voice) {
  // Only a paused source is resumed; alSourcePlay on a stopped one would start it from the
  // beginning.
  if (const ALuint s = source(voice); s && state(voice) == VoiceState::Paused) alSourcePlay(s);
}

VoiceState OpenAlBackend::state(Voice voice) const {
  const ALuint s = source(voice);
  if (!s) return VoiceState::Stopped;
  ALint st = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &st);
  // A source that has not played yet is in AL_INITIAL and counts as stopped.
  return st == AL_PLAYING ? VoiceState::Playing : st == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

double OpenAlBackend::time(Voice voice) const {
  const ALuint s = source(voice);
  if (!s || state(voice) == VoiceState::Stopped) return 0;
  ALfloat t = 0;
  alGetSourcef(s, AL_SEC_OFFSET, &t);
  return t;
}

void OpenAlBackend::setTime(Voice voice, double seconds) {
  if (const ALuint s = source(voice))
    alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
  checkError("setTime");
}

void OpenAlBackend::update(Voice voice, const VoiceParams& params) {
  const ALuint s = source(voice);
  if (!s) return;
  alSourcef(s, AL_GAIN, std::max(0.0f, params.gain));
  alSourcef(s, AL_PITCH, std::clamp(params.pitch, 0.01f, 10.0f));
  alSourcei(s, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  // A 2D sound is placed relative to the listener at (0, 0, 0), so it stays centred however the
  // listener moves. A 3D sound uses world coordinates.
  alSourcei(s, AL_SOURCE_RELATIVE, params.spatial ? AL_FALSE : AL_TRUE);
  ALfloat p[3] = {0, 0, 0};
  if (params.spatial) toAl(params.position, p);
  alSourcefv(s, AL_POSITION, p);
  checkError("update");
}

void OpenAlBackend::setListener(const Vec3& position, const Quat& rotation) {
  ALfloat p[3];
  toAl(position, p);
  // OpenAL takes six numbers here: the forward direction, then up.
  ALfloat orientation[6];
  toAl(rotation * math::kForward, orientation);
  toAl(rotation * math::kUp, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<std::int16_t> OpenAlBackend::render(int frames) {
  // Two samples per frame, all zero at first, so a backend without loopback returns silence of the
  // requested length.
  std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(0, frames)) * 2);
  if (!loopback_ || frames <= 0) return out;
  auto renderFn =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  if (renderFn) renderFn(device_, out.data(), frames);
  return out;
}

}  // namespace engine
