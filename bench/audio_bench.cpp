// Cost of the audio system's per-frame work on the silent backend: advancing every voice
// and recomputing each source's gain (mixer group and 3D roll-off) and position.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace {

void BM_PlayingSourcesPerFrame(benchmark::State& state) {
  engine::Engine::Options options;
  options.headless = true;
  options.settingsFileName = "";
  engine::Engine e(options, std::make_unique<engine::VirtualClock>(1.0 / 60));
  e.addSystem(std::make_unique<engine::Audio>(e));
  std::string error;
  std::shared_ptr<const engine::AudioClip> clip =
      engine::AudioClip::fromSamples("hum", 1, 8000, std::vector<std::int16_t>(8000, 100), error);
  e.world().createObject("Camera").addComponent<engine::AudioListener>();
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = e.world().createObject("Speaker");
    o.transform().setPosition({static_cast<float>(i % 30), 0, static_cast<float>(i / 30)});
    auto& s = o.addComponent<engine::AudioSource>();
    s.setClip(clip);
    s.loop = true;
    s.spatialBlend = 1;
    s.maxDistance = 30;
    s.play();
  }
  e.runFrame();
  for (auto _ : state) e.runFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlayingSourcesPerFrame)->Arg(10)->Arg(100);

}  // namespace
