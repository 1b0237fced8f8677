#pragma once
// The audio system: the output (an OpenAL device, or the silent backend when there is no
// device or the run is headless), the mixer, the clip cache and the listener.
//   beginFrame: the silent backend's voices advance by the real frame time;
//   endFrame:   every source's gain (volume × mixer group × distance), pitch, loop flag
//               and position go to the output, with the listener's pose.
// Provides itself as the world's Audio service.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

namespace engine {

class AudioSource;
class AudioListener;

class Audio : public EngineSystem {
 public:
  enum class Output { Device, Silent };

  // Device output unless the engine is headless; falls back to silence (logged) when no
  // device can be opened.
  explicit Audio(Engine& engine);
  Audio(Engine& engine, Output output);
  // With a given backend (a loopback device in tests).
  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~Audio() override;

  void beginFrame(Engine& engine) override;
  void endFrame(Engine& engine) override;

  bool silent() const { return backend_->silent(); }
  AudioBackend& backend() { return *backend_; }
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }

  // A clip by path, relative paths below the streaming-assets folder. Cached, failures
  // too: nullptr, logged once per path.
  std::shared_ptr<const AudioClip> loadClip(const std::string& path);

  // Where 3D sources are heard from: the current listener's pose, else the origin.
  Vec3 listenerPosition() const;
  Quat listenerRotation() const;
  void setListener(AudioListener* listener);
  void clearListener(AudioListener* listener);

  // Sources sign in when they first get a voice and out when destroyed.
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);

 private:
  AudioListener* currentListener() const;

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::vector<ComponentHandle<AudioListener>> listeners_;
  std::vector<ComponentHandle<AudioSource>> sources_;
};

}  // namespace engine
