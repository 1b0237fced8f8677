#pragma once
// A headless engine on the virtual clock (60 frames a second) with the silent audio
// output, the shipped sounds as streaming assets, and a sound manager hosted on a
// persistent "Game_Manager" object as the game does it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/services/SoundManagerClass.h"

namespace sound_test {

inline std::string sourceDir() {
  if (const char* env = std::getenv("ZORVIK_SOURCE_DIR"); env && *env) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// Stands in for the manager's component: something for sources and routines to live on.
class SoundHost : public engine::Component {
  ZK_COMPONENT(SoundHost)
};

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    options.paths.streamingAssetsPath = sourceDir() + "/assets";
    engine_ = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60));
    audio_ = &engine_->addSystem(std::make_unique<engine::Audio>(*engine_, engine::Audio::Output::Silent));
    auto& manager = engine_->world().createObject("Game_Manager");
    engine_->world().dontDestroyOnLoad(manager);
    host_ = &manager.addComponent<SoundHost>();
    sounds_ = std::make_unique<SoundManagerClass>(engine_->settings(), *audio_);
    sounds_->setHost(*host_);
  }
  ~SoundFixture() override { engine::log::setStderrEnabled(true); }

  engine::Engine& engine() { return *engine_; }
  engine::World& world() { return engine_->world(); }
  engine::Audio& audio() { return *audio_; }
  SoundManagerClass& sounds() { return *sounds_; }
  engine::SceneObject& managerObject() { return host_->object(); }

  std::vector<engine::AudioSource*> managerSources() {
    return managerObject().getComponents<engine::AudioSource>();
  }
  float db(const char* parameter) const {
    float v = 1234;
    audio_->mixer().getFloat(parameter, v);
    return v;
  }
  void runSeconds(double seconds) { engine_->runFrames(static_cast<int>(seconds * 60 + 0.5)); }

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::Audio* audio_ = nullptr;
  SoundHost* host_ = nullptr;
  std::unique_ptr<SoundManagerClass> sounds_;
};

}  // namespace sound_test
