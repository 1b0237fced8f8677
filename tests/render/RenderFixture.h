/*
 * Gives render tests an engine on a virtual clock built with a 1/60 s step, so simulated time
 * depends on the frames run and not on the machine. Tests that need pixels pass another mode and
 * size.
 */
#pragma once
// A headless engine with a renderer in the given mode, render components registered.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

namespace render_test {

struct RenderFixture {
  std::unique_ptr<engine::Engine> engine;
  engine::Renderer* renderer = nullptr;

  explicit RenderFixture(engine::Renderer::Mode mode = engine::Renderer::Mode::None, int width = 540,
                         int height = 960) {
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    engine = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    engine::registerRenderComponents(engine->registry());
    engine::Renderer::Options ro;
    ro.mode = mode;
    ro.width = width;
    ro.height = height;
    ro.msaaSamples = 0;
    // The engine owns the renderer; this raw pointer is good only while `engine` lives.
    renderer = &engine->addSystem(std::make_unique<engine::Renderer>(*engine, ro));
  }
  engine::World& world() { return engine->world(); }
};

}  // namespace render_test
