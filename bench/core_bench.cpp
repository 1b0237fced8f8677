// Frame cost of the core: components updating and routines waiting; scene file load.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace {

using namespace engine;

// Two measurements share the Spinner component and the engine made by makeEngine. One fills a
// world from code, giving each Spinner a routine, and times whole frames; the other registers
// Spinner with the engine, serves a generated scene as text and times loading it again and again.
// Setup stays outside both timed loops.
class Spinner : public Component {
  ZK_COMPONENT(Spinner)
 public:
  float angle = 0;
  float speed = 1;
  void update() override { angle += speed * static_cast<float>(time().deltaTime()); }
};

// Never finishes: each wait is followed by another, so the number of running routines holds steady
// while frames are timed.
Routine waiter(double seconds) {
  while (true) co_await WaitSeconds{seconds};
}

std::unique_ptr<Engine> makeEngine() {
  Engine::Options options;
  options.headless = true;
  options.settingsFileName = "";
  return std::make_unique<Engine>(options, std::make_unique<VirtualClock>(1.0 / 60.0));
}

// 10,000 components updating and 10,000 routines waiting for game time.
void BM_FrameWith10kComponentsAnd10kRoutines(benchmark::State& state) {
  auto engine = makeEngine();
  for (int i = 0; i < 10000; ++i) {
    auto& o = engine->world().createObject("Spinner_" + std::to_string(i));
    auto& s = o.addComponent<Spinner>();
    // Waits run from 1.00 to 1.99 s, so wake-ups spread over many frames instead of falling on
    // one; i = 250 gives 1.0 + 50 * 0.01 = 1.5 s.
    s.startRoutine(waiter(1.0 + (i % 100) * 0.01));
  }
  engine->runFrames(2);
  for (auto _ : state) engine->runFrame();
  state.counters["components"] = 10000;
  state.counters["routines"] = static_cast<double>(engine->routines().runningCount());
}
BENCHMARK(BM_FrameWith10kComponentsAnd10kRoutines)->Unit(benchmark::kMillisecond);

std::string thousandObjectScene() {
  nlohmann::json objects = nlohmann::json::array();
  for (int g = 0; g < 100; ++g) {
    nlohmann::json children = nlohmann::json::array();
    for (int c = 0; c < 9; ++c)
      children.push_back({{"name", "Part_" + std::to_string(c)},
                          {"position", {c, 0.5, 0}},
                          {"rotation", {0, c * 10, 0}},
                          {"components", {{{"type", "Spinner"}, {"speed", 2.0}}}}});
    objects.push_back(
        {{"name", "Group_" + std::to_string(g)}, {"position", {g, 0, 0}}, {"children", children}});
  }
  return nlohmann::json({{"objects", objects}}).dump();
}

// Parse, build and wake a 1,000-object scene (100 groups of 1 + 9 objects).
void BM_Load1000ObjectScene(benchmark::State& state) {
  auto engine = makeEngine();
  // The scene text names the type Spinner and its field speed, so both must be registered before
  // the first load.
  engine->registry().add<Spinner>().field("speed", &Spinner::speed);
  const std::string text = thousandObjectScene();
  engine->scenes().setBuildList({});
  // The requested name is ignored and every call returns a new copy of text, so that copy is part
  // of the timed load.
  engine->scenes().setBundleSceneSource([&](const std::string&) { return std::optional<std::string>(text); });
  for (auto _ : state) {
    engine->scenes().loadScene("Big");
    benchmark::DoNotOptimize(engine->world().objectCount());
  }
  state.counters["objects"] = static_cast<double>(engine->world().objectCount());
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
