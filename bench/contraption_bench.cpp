// One frame (a fixed step and an update) of a level-sized scene with contraptions at work:
// the blower test level, with a stream of 200 air particles colliding with particle
// receivers in front of it. Goal: under 100 µs a frame. Also the headless run of each
// contraption test level with its solution, as game time per wall time (goal: 500x).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "zorvik/level/LevelSession.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/RecieveForce_OnParticlesCollision.h"

namespace {

// Set by the build: __FILE__ may be relative to the build folder (ccache's base_dir).
const std::string kSource = ZORVIK_SOURCE_DIR;

struct Stream {
  engine::ParticleSystem* particles = nullptr;
  std::vector<engine::SceneObject*> receivers;
  std::vector<engine::Vec3> homes;
};

// A looping stream of at most 200 particles at three box receivers (one behind another).
Stream addStream(engine::World& world) {
  Stream s;
  auto& path = world.createObject("Bench_Box");
  auto& box = path.addComponent<Ping_Bong_Path_Definition>();
  box.EnablePathmesh = false;
  box.PathmeshPrefab = engine::TemplateRef{"Path_Leg"};
  for (const engine::Vec3& p : {engine::Vec3(-4, 5, -1), engine::Vec3(4, 9, 1)}) {
    auto& point = world.createObject("Bench_Box_Point", &path);
    point.transform().setPosition(p);
    box.Points.push_back(point.handle());
  }
  for (int i = 0; i < 3; ++i) {
    auto& r = world.createObject("Bench_Receiver");
    r.transform().setPosition({-1.0f + i * 1.5f, 7.0f + 0.3f * i, 0});
    r.addComponent<engine::BoxCollider>().setSize({0.4f, 1.6f, 1.6f});
    auto& receiver = r.addComponent<RecieveForce_OnParticlesCollision>();
    receiver.ParticlesGameobjectName = "Air_Particles";
    receiver._ConstrainPath = &box;
    s.receivers.push_back(&r);
    s.homes.push_back(r.transform().position());
  }
  auto& emitter = world.createObject("Air_Particles");
  emitter.transform().setPosition({-3.5f, 7, 0});
  emitter.transform().setEulerAngles({0, 90, 0});  // +Z along +X
  auto& p = emitter.addComponent<engine::ParticleSystem>();
  p.looping = true;
  p.maxParticles = 200;
  p.rateOverTime = 400;
  p.startLifetime = {0.8f, 1.0f};
  p.startSpeed = {6, 9};
  p.angle = 12;
  p.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  p.collision = true;
  p.bounce = 0.2f;  // bounced particles stay in the stream, so it keeps its 200
  p.play();
  s.particles = &p;
  return s;
}

void BM_FrameWithBlowerStream(benchmark::State& state) {
  LevelSession::Options o;
  o.levelsDir = kSource + "/levels/tests";
  o.templateDirs = {kSource + "/levels/templates"};
  o.assetsDir = kSource + "/assets";
  o.dataDir = (std::filesystem::temp_directory_path() / "zorvik-contraption-bench").string();
  LevelSession session(o);
  if (!session.load("Level_41") || session.loadErrors() > 0) {
    state.SkipWithError(("cannot load Level_41 from " + o.levelsDir).c_str());
    return;
  }
  // The egg rests and the first blower fires, so the rail receiver is at work too.
  session.setTaps({{130, 133, "Blowers/Blower_1/Body/Tap_Target"}});
  session.run(130);
  Stream s = addStream(session.engine().world());
  session.run(60);
  long particles = 0, frames = 0, pushed = 0;
  for (auto _ : state) {
    session.step();
    particles += s.particles->particleCount();
    for (engine::SceneObject* r : s.receivers)
      pushed += r->getComponent<RecieveForce_OnParticlesCollision>()->_isRunning;
    if (++frames % 240 == 0) {
      // The receivers drift out of the stream: put them back.
      state.PauseTiming();
      for (std::size_t i = 0; i < s.receivers.size(); ++i)
        s.receivers[i]->transform().setPosition(s.homes[i]);
      state.ResumeTiming();
    }
  }
  state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(frames);
  // Share of frames in which a receiver was being pushed (the stream does hit them).
  state.counters["pushed"] = static_cast<double>(pushed) / static_cast<double>(frames * 3);
}
void runTestLevel(benchmark::State& state, const std::string& level) {
  LevelSession::Options o;
  o.levelsDir = kSource + "/levels/tests";
  o.templateDirs = {kSource + "/levels/templates"};
  o.assetsDir = kSource + "/assets";
  o.dataDir = (std::filesystem::temp_directory_path() / "zorvik-contraption-bench").string();
  std::ifstream in(o.levelsDir + "/" + level + ".solution.json");
  const auto j = nlohmann::json::parse(in, nullptr, false);
  std::vector<LevelTap> taps;
  if (j.is_object() && j.contains("taps"))
    for (const auto& t : j["taps"])
      taps.push_back({t.value("down", 0), t.value("up", 0), t.value("target", "")});
  constexpr int kFrames = 600;  // ten seconds of play
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelSession session(o);
    if (!session.load(level) || session.loadErrors() > 0 || taps.empty()) {
      state.SkipWithError(("cannot load " + level + " and its solution from " + o.levelsDir).c_str());
      break;
    }
    session.setTaps(taps);
    state.ResumeTiming();
    session.run(kFrames);
    simulated += kFrames / 60.0;
  }
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_TestLevelRun_Blowers(benchmark::State& s) { runTestLevel(s, "Level_41"); }
void BM_TestLevelRun_Flippers(benchmark::State& s) { runTestLevel(s, "Level_42"); }
void BM_TestLevelRun_Rides(benchmark::State& s) { runTestLevel(s, "Level_43"); }
void BM_TestLevelRun_Particles(benchmark::State& s) { runTestLevel(s, "Level_44"); }
BENCHMARK(BM_TestLevelRun_Blowers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestLevelRun_Flippers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestLevelRun_Rides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestLevelRun_Particles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithBlowerStream)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
