#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/EngineFixture.h"

namespace {

using namespace engine;

// Moves by game time, turns in fixed steps, and a routine re-targets it now and then.
class Wanderer : public Component {
  ZK_COMPONENT(Wanderer)
 public:
  Vec3 velocity{1, 0.5f, 0};
  void fixedUpdate() override { transform().rotate({0, 7.5f, 0}); }
  void update() override {
    transform().translate(velocity * static_cast<float>(time().deltaTime()), Space::World);
  }
  void start() override { startRoutine(retarget(this)); }
  static Routine retarget(Wanderer* self) {
    for (int i = 0;; ++i) {
      co_await WaitSeconds{0.37};
      self->velocity = Vec3(std::sin(i * 1.3f), std::cos(i * 0.7f), 0.25f * i);
    }
  }
};

std::uint64_t runAndHash() {
  zorvik_test::EngineFixture fx;
  for (int i = 0; i < 20; ++i) {
    auto& o = fx.world().createObject("W" + std::to_string(i));
    o.transform().setPosition({float(i), 0, 0});
    o.addComponent<Wanderer>();
  }
  fx.engine->runFrames(120);
  fx.engine->time().setTimeScale(0.5);
  fx.engine->runFrames(120);
  std::uint64_t hash = 1469598103934665603ull;
  for (SceneObject* o : fx.world().roots()) {
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

TEST(Determinism, SameSceneSameInputsSameResult) { EXPECT_EQ(runAndHash(), runAndHash()); }

// Writes down, frame by frame, how many fixed steps ran and when its waits ended.
class Recorder : public Component {
  ZK_COMPONENT(Recorder)
 public:
  std::string trace;
  int frames = 0;
  int steps = 0;
  void start() override { startRoutine(waits(this)); }
  void fixedUpdate() override { ++steps; }
  void update() override {
    trace += std::to_string(steps) + " ";
    steps = 0;
    ++frames;
  }
  static Routine waits(Recorder* self) {
    for (double seconds : {1.0, 0.5, 0.25, 0.1}) {
      co_await WaitSeconds{seconds};
      self->trace += "w" + std::to_string(self->frames) + " ";
    }
    co_await WaitRealSeconds{1.0};
    self->trace += "r" + std::to_string(self->frames) + " ";
  }
};

// A scene loaded between frames plays the same whether the engine has just started or has
// run for a while: same fixed steps in each frame, waits ending in the same frames. So does
// one loaded at the start of a frame, among such loads.
TEST(Determinism, SceneLoadedLaterPlaysAsInAFreshEngine) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zorvik-determinism-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Play.json") << R"({"objects":[{"name":"R","components":[{"type":"Recorder"}]}]})";
  auto traceAfter = [&](int framesBefore, bool async = false) {
    zorvik_test::EngineFixture fx;
    fx.engine->registry().add<Recorder>();
    fx.engine->scenes().addFolder(dir.string());
    fx.engine->scenes().setBuildList({"Play"});
    fx.engine->runFrames(framesBefore);
    if (async)
      fx.engine->scenes().loadSceneAsync("Play");  // loads at the start of the next frame
    else
      EXPECT_TRUE(fx.engine->scenes().loadScene("Play"));
    fx.engine->runFrames(200);
    SceneObject* r = fx.world().findByPath("R");
    return r ? r->getComponent<Recorder>()->trace : std::string();
  };
  const std::string fresh = traceAfter(0);
  ASSERT_NE(fresh.find("r"), std::string::npos) << fresh;
  for (int before : {1, 2, 5, 7, 346, 3601})
    EXPECT_EQ(traceAfter(before), fresh) << before << " frames before";
  // A load inside a frame counts that frame's time; it is the same for every such load.
  const std::string inFrame = traceAfter(1, true);
  ASSERT_NE(inFrame.find("r"), std::string::npos) << inFrame;
  for (int before : {2, 5, 7, 346, 3601})
    EXPECT_EQ(traceAfter(before, true), inFrame) << before << " frames before an asynchronous load";
  std::filesystem::remove_all(dir);
}

}  // namespace
