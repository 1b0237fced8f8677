// Cost of animating many objects: each animator samples three curves (position, Euler
// angles, scale) of a looping clip and applies them to a child every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace {

// Each run builds a headless engine, parses this JSON into one controller and gives it to the
// Animator of every Spinner object. What is timed is the whole engine frame, not the curve
// sampling alone. The only transition needs go to be false; go starts true and nothing here
// changes it, so the animators stay in the looping Spin clip.
const char* kSpinner = R"({
  "type": "controller",
  "parameters": [{"name": "go", "type": "bool", "default": true}],
  "states": [{"name": "Spin", "clip": "Spin"}, {"name": "Rest"}],
  "transitions": [{"from": "Spin", "to": "Rest", "conditions": [{"parameter": "go", "mode": "ifNot"}]}],
  "clips": [{"name": "Spin", "loop": true, "curves": [
    {"path": "Blade", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]},
    {"path": "Blade", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
    {"path": "Blade", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [1.2, 1.2, 1.2]], [1, [1, 1, 1]]]}]}]
})";

void BM_AnimatorsPerFrame(benchmark::State& state) {
  engine::Engine::Options options;
  options.headless = true;
  options.settingsFileName = "";
  engine::Engine e(options, std::make_unique<engine::VirtualClock>(1.0 / 60));
  auto& library = e.addSystem(std::make_unique<engine::AnimationLibrary>(e, "/nonexistent"));
  auto controller = library.addController("Spinner", nlohmann::json::parse(kSpinner));
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = e.world().createObject("Spinner");
    // The curves find their target by the path Blade, so the child must keep exactly this name.
    e.world().createObject("Blade", &o);
    o.addComponent<engine::Animator>().setController(controller);
  }
  // Runs one frame untimed, so first-frame work stays out of the figure.
  e.runFrame();
  for (auto _ : state) e.runFrame();
  // One item is one animator for one frame: 100 animators over 50 iterations give 5000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
