/*
 * Keeps the sound output in step with the scene: the output is chosen at construction, its clock
 * is moved on at the start of a frame, and at the end the listener pose and then each live source
 * are pushed to it. Listeners and sources are held by handles that can go empty, so empty ones are
 * erased along the way. Clips are loaded on demand and remembered by path.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend> makeBackend(Audio::Output output) {
  if (output == Audio::Output::Device) {
    std::string error;
    if (auto al = OpenAlBackend::open(error)) return al;
    log::warn("Audio : \n{}; sound is silent", error);
  }
  return std::make_unique<SilentBackend>();
}

}  // namespace

Audio::Audio(Engine& engine) : Audio(engine, engine.headless() ? Output::Silent : Output::Device) {}

Audio::Audio(Engine& engine, Output output) : Audio(engine, makeBackend(output)) {}

// A null backend is replaced by the silent one, so backend_ is never null and the other methods
// use it unchecked.
Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {
  engine.world().provide<Audio>(this);
}

Audio::~Audio() = default;

void Audio::beginFrame(Engine& engine) { backend_->advance(engine.time().unscaledDeltaTime()); }

void Audio::endFrame(Engine&) {
  if (AudioListener* l = currentListener())
    backend_->setListener(l->transform().position(), l->transform().rotation());
  else
    backend_->setListener({0, 0, 0}, Quat(1, 0, 0, 0));
  std::erase_if(sources_, [](const ComponentHandle<AudioSource>& h) { return !h; });
  for (const auto& h : sources_)
    if (AudioSource* s = h.get()) s->sync(*this);
}

std::shared_ptr<const AudioClip> Audio::loadClip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  const std::string& assets = engine_.paths().streamingAssetsPath;
  // "a.wav" with assets folder "/data" becomes "/data/a.wav"; a leading '/' or an unset folder
  // leaves the path as given.
  const std::string file = path.empty() || path[0] == '/' || assets.empty() ? path : assets + "/" + path;
  std::string error;
  std::shared_ptr<const AudioClip> clip = path.empty() ? nullptr : AudioClip::load(file, error);
  if (!clip) log::error("Audio : \ncan't load clip \"{}\": {}", path, path.empty() ? "no path" : error);
  clips_[path] = clip;
  return clip;
}

AudioListener* Audio::currentListener() const {
  // Newest first: a disabled listener is passed over, and the one set before it takes over until
  // it is enabled again.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

Vec3 Audio::listenerPosition() const {
  const AudioListener* l = currentListener();
  return l ? l->transform().position() : Vec3(0, 0, 0);
}

Quat Audio::listenerRotation() const {
  const AudioListener* l = currentListener();
  return l ? l->transform().rotation() : Quat(1, 0, 0, 0);
}

void Audio::setListener(AudioListener* listener) {
  // Removing it first avoids duplicates and moves it to the end: with A, B set, setting A gives B,
  // A, and A is current.
  clearListener(listener);
  listeners_.emplace_back(listener);
}

void Audio::clearListener(AudioListener* listener) {
  std::erase_if(listeners_,
                [listener](const ComponentHandle<AudioListener>& h) { return !h || h.get() == listener; });
}

void Audio::addSource(AudioSource& source) {
  // A source signing in twice is kept once, so endFrame syncs it once.
  for (const auto& h : sources_)
    if (h.get() == &source) return;
  sources_.emplace_back(&source);
}

void Audio::removeSource(AudioSource& source) {
  std::erase_if(sources_,
                [&source](const ComponentHandle<AudioSource>& h) { return !h || h.get() == &source; });
}

}  // namespace engine
