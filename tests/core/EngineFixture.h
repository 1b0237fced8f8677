#pragma once
// A headless engine on the virtual clock (60 frames a second, settings in memory).
#include <memory>

#include "engine/core/Engine.h"

namespace zorvik_test {

inline engine::Engine::Options headlessOptions() {
  engine::Engine::Options options;
  options.headless = true;
  options.settingsFileName = "";
  return options;
}

struct EngineFixture {
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<engine::Engine> engine;

  explicit EngineFixture(double frameSeconds = 1.0 / 60.0) {
    auto c = std::make_unique<engine::VirtualClock>(frameSeconds);
    clock = c.get();
    engine = std::make_unique<engine::Engine>(headlessOptions(), std::move(c));
  }
  engine::World& world() { return engine->world(); }
};

}  // namespace zorvik_test
