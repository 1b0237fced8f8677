// One rendered frame of a level-sized scene offscreen at 540 x 960: about 300 meshes
// (bowls on pedestals, path legs, props, trees, rocks; shared meshes and materials as levels
// have them, low-poly detail),
// two particle systems with about 200 live particles, sky, fog and a directional light.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

namespace {

using namespace engine;

// The engine owns the renderer and the scene; `renderer` is a plain pointer that lasts as long as
// `engine`. Without offscreen drawing the constructor stops before the scene is built, so test
// drawing() before measuring.
struct Level {
  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  int meshes = 0;

  Level() {
    Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    engine = std::make_unique<Engine>(options, std::make_unique<VirtualClock>(1.0 / 60.0));
    registerRenderComponents(engine->registry());
    Renderer::Options ro;
    ro.mode = Renderer::Mode::Offscreen;
    ro.msaaSamples = 0;
    renderer = &engine->addSystem(std::make_unique<Renderer>(*engine, ro));
    if (!renderer->drawing()) return;
    build();
    // 60 frames of 1/60 s make one second, the lifetime of a particle, so the first ones are
    // expiring by the time measuring starts.
    engine->runFrames(60);  // particles reach their steady count
    // The warm-up frames may still be queued in the rasteriser; they are not part of the
    // measured frames.
    renderer->finish();
  }

  // Needs `renderer` to be set. Malformed JSON throws from the parser, while the message for a
  // description the mesh store refuses stays in the local `error`.
  SharedMesh mesh(const char* json) {
    std::string error;
    return renderer->meshes().get(nlohmann::json::parse(json), error);
  }
  // Makes a new material on every call, so sharing comes from build() calling it once per look and
  // handing the same pointer to many objects.
  MaterialPtr material(const char* name, Color c, float gloss) {
    auto m = std::make_shared<Material>(name);
    m->setColor(c);
    m->setFloat("_Glossiness", gloss);
    return m;
  }
  // Places one object that refers to the given mesh and material without copying them. A single
  // `s` scales the three axes alike.
  void add(World& w, const SharedMesh& m, const MaterialPtr& mat, Vec3 p, Vec3 euler = {0, 0, 0},
           float s = 1) {
    auto& o = w.createObject("Mesh");
    o.transform().setPosition(p);
    o.transform().setEulerAngles(euler);
    o.transform().setLocalScale(Vec3(s));
    o.addComponent<MeshFilter>().setSharedMesh(m);
    o.addComponent<MeshRenderer>().setSharedMaterial(mat);
    // Counts objects placed, not distinct meshes: build() ends at 1 ground + 36 + 40 + 110 + 60 +
    // 52 + 1 egg = 300.
    ++meshes;
  }

  // Positions come from remainders of the loop index instead of random numbers, so each run builds
  // the same scene and its figures can be compared. Changing a count or a step changes what is
  // culled and drawn, and with it the meaning of older results.
  void build() {
    World& w = engine->world();
    auto sky = std::make_shared<Material>("Sky", Material::Shader::Sky);
    sky->setColor("_TopColor", Color(0.36f, 0.56f, 0.85f));
    renderer->settings().skybox = sky;
    renderer->settings().fog = true;
    renderer->settings().fogStart = 20;
    // The farthest crate stands at z 102, 116 in front of the camera along z: past the fog's end
    // at 90 but still within the far plane at 150.
    renderer->settings().fogEnd = 90;
    auto& sun = w.createObject("Sun");
    sun.transform().setEulerAngles({40, -30, 0});
    sun.addComponent<Light>();
    auto& cam = w.createObject("Camera");
    cam.transform().setPosition({0, 8, -14});
    cam.transform().setEulerAngles({18, 0, 0});
    cam.addComponent<Camera>().farClipPlane = 150;

    // Ten meshes and eight materials serve the 300 objects. Creating them inside the loops instead
    // would give up the sharing this scene is meant to have.
    const SharedMesh bowl = mesh(R"({"generator": "bowl", "radius": 1.1, "depth": 0.7})");
    const SharedMesh rim = mesh(
        R"({"generator": "torus", "majorRadius": 1.05, "minorRadius": 0.07, "segments": 24, "sides": 8})");
    const SharedMesh pedestal = mesh(R"({"generator": "cylinder", "radiusBottom": 0.6, "radiusTop": 0.3,
        "height": 3, "segments": 10, "flat": true})");
    const SharedMesh crown =
        mesh(R"({"generator": "cone", "radius": 0.8, "height": 2, "segments": 8, "flat": true})");
    const SharedMesh trunk = mesh(R"({"generator": "cylinder", "radius": 0.15, "height": 1, "segments": 7})");
    const SharedMesh rock =
        mesh(R"({"generator": "sphere", "radius": 0.6, "segments": 7, "rings": 5, "flat": true})");
    const SharedMesh crate = mesh(R"({"generator": "box", "size": [1, 1, 1]})");
    const SharedMesh egg =
        mesh(R"({"generator": "egg", "radii": [0.4, 0.55, 0.4], "segments": 24, "rings": 14})");
    const SharedMesh leg = mesh(R"({"generator": "pathTube", "points": [[0, 0, 0], [0, 0, 2]], "radius": 0.08,
        "sides": 8})");
    const SharedMesh ground = mesh(R"({"generator": "cylinder", "radius": 40, "height": 1, "segments": 32})");
    const MaterialPtr glaze = material("Glaze", Color(0.95f, 0.64f, 0.55f), 0.5f);
    const MaterialPtr cream = material("Cream", Color(1, 0.95f, 0.86f), 0.6f);
    const MaterialPtr stone = material("Stone", Color(0.66f, 0.62f, 0.75f), 0.1f);
    const MaterialPtr leaves = material("Leaves", Color(0.4f, 0.7f, 0.45f), 0.1f);
    const MaterialPtr bark = material("Bark", Color(0.54f, 0.38f, 0.28f), 0.05f);
    const MaterialPtr wood = material("Wood", Color(0.7f, 0.47f, 0.3f), 0.1f);
    const MaterialPtr shell = material("Shell", Color(1, 0.96f, 0.9f), 0.75f);
    const MaterialPtr grass = material("Grass", Color(0.5f, 0.72f, 0.4f), 0.05f);

    add(w, ground, grass, {0, -3.5f, 30});
    for (int i = 0; i < 12; ++i) {  // 36 meshes: the bowl path climbing away from the camera
      // Three columns at x -3.5, 0 and 3.5, with each bowl 1.2 higher and 4 farther than the one
      // before: bowl 11 is at (3.5, 13.2, 44).
      const Vec3 p(static_cast<float>((i % 3) - 1) * 3.5f, static_cast<float>(i) * 1.2f,
                   static_cast<float>(i) * 4.0f);
      add(w, bowl, glaze, p, {0, static_cast<float>(i * 37), 0});
      add(w, rim, cream, p + Vec3(0, 0.76f, 0));
      // 1.5 is half the pedestal's height of 3; change the two together.
      add(w, pedestal, stone, p - Vec3(0, 1.5f, 0));
    }
    for (int i = 0; i < 40; ++i)  // 40 path legs between rail points
      add(w, leg, cream,
          {static_cast<float>((i * 3) % 13) - 6.0f, static_cast<float>(i % 8) * 0.8f,
           static_cast<float>(i) * 1.3f},
          {0, static_cast<float>(i * 41), 0});
    for (int i = 0; i < 55; ++i) {  // 110 meshes
      // 13 and 60 share no factor, so the 55 trees get 55 different depths and no two stand on the
      // same spot. Tree 5 is at x 35 % 23 - 11 = 1 and z 65 % 60 = 5.
      const Vec3 p(static_cast<float>((i * 7) % 23) - 11.0f, -3.0f, static_cast<float>((i * 13) % 60));
      add(w, trunk, bark, p + Vec3(0, 0.5f, 0));
      add(w, crown, leaves, p + Vec3(0, 1.8f, 0));
    }
    // The depths differ here too, since 17 and 70 share no factor. The scale cycles through 0.6,
    // 0.9, 1.2 and 1.5.
    for (int i = 0; i < 60; ++i)  // 60 rocks
      add(w, rock, stone,
          {static_cast<float>((i * 11) % 29) - 14.0f, -3.0f, static_cast<float>((i * 17) % 70)},
          {0, static_cast<float>(i * 53), 0}, 0.6f + static_cast<float>(i % 4) * 0.3f);
    for (int i = 0; i < 52; ++i)  // 52 crates and contraption parts
      add(w, crate, wood,
          {static_cast<float>((i * 5) % 17) - 8.0f, static_cast<float>(i % 6), static_cast<float>(i * 2)},
          {0, static_cast<float>(i * 29), static_cast<float>(i * 11)}, 0.8f);
    // 1.2 above the origin of the first bowl, which the loop puts at (-3.5, 0, 0).
    add(w, egg, shell, {-3.5f, 1.2f, 0});

    for (int k = 0; k < 2; ++k) {  // about 100 live particles each
      auto& o = w.createObject("Particles");
      o.transform().setPosition({k == 0 ? -3.0f : 3.0f, 1, 4});
      o.transform().setEulerAngles({-90, 0, 0});
      auto& ps = o.addComponent<ParticleSystem>();
      ps.rateOverTime = 100;
      // Equal bounds fix the lifetime at one second, so 100 particles a second settle at about 100
      // alive. Changing the rate or the lifetime moves that count and may call for a longer
      // warm-up in Level().
      ps.startLifetime = {1, 1};
      ps.startSpeed = {1, 3};
      ps.startSize = {0.2f, 0.4f};
      ps.gravityModifier = 0.2f;
      // One material per system: the second is switched to additive blending, which would reach
      // the first as well if they shared it.
      auto m = std::make_shared<Material>("Glow", Material::Shader::Particle);
      if (k == 1) m->setBlend(Material::Blend::Additive);
      ps.material = m;
    }
  }
};

// The scene is built and warmed up before the loop, outside the measured time. The library may
// call this function several times while it looks for an iteration count, and each call builds a
// new Level.
void BM_RenderLevelFrame(benchmark::State& state) {
  Level level;
  if (!level.renderer->drawing()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  // Where the frame's time goes: the calling thread (game update, vertex processing and
  // triangle setup in a software GL) against the wait for the rasteriser threads.
  double submitSeconds = 0, mainCpuSeconds = 0;
  // CPU time of the calling thread alone: time it spends blocked, and the work of other threads,
  // do not count.
  auto threadCpu = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  };
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpu();
    level.engine->runFrame();
    // Read before finish(), so this sum holds the wall time of runFrame() without the closing
    // wait.
    submitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ends the frame's drawing inside its own iteration; otherwise queued work would be charged to
    // a later frame or to none. The thread's CPU time is read after it, so it includes what
    // finish() itself uses on this thread.
    level.renderer->finish();
    mainCpuSeconds += threadCpu() - cpuStart;
  }
  const double frames = static_cast<double>(state.iterations());
  // Average per frame in milliseconds: 0.6 s over 100 frames gives 6. The test avoids dividing by
  // zero when no iteration ran.
  state.counters["submit_ms"] = frames > 0 ? submitSeconds * 1e3 / frames : 0;
  state.counters["main_thread_cpu_ms"] = frames > 0 ? mainCpuSeconds * 1e3 / frames : 0;
  // ZORVIK_BENCH_SHOT=out.png keeps the last measured frame, to check the look by eye.
  if (const char* shot = std::getenv("ZORVIK_BENCH_SHOT")) level.renderer->screenshot(shot);
  // Read once after the loop, not averaged over the iterations. "meshes_in_scene" comes from add()
  // and is the total to hold the drawn and culled figures against.
  const FrameStats& s = level.renderer->stats();
  state.counters["meshes_in_scene"] = level.meshes;
  state.counters["meshes_drawn"] = s.meshes;
  state.counters["culled"] = s.culled;
  state.counters["particles"] = s.particles;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
}
// Wall time decides how many iterations run, as the calling thread may spend much of a frame
// waiting. The CPU column covers the whole process, so the threads of a software rasteriser are
// included.
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
