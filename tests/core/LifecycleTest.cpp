#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/EngineFixture.h"
#include "engine/core/EngineSystem.h"

namespace {

using engine::Component;

// Global so that the hooks of separately created objects and systems interleave in one list. It
// outlives each fixture, so SetUp has to empty it.
std::vector<std::string> journal;

// The label tells instances apart. Its default matters to the scene load test, where the component
// is created from its type name and no label is passed.
class Recorder : public Component {
  ZK_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;
  int updates = 0;
  void awake() override { journal.push_back(label + ".awake"); }
  void onEnable() override { journal.push_back(label + ".enable"); }
  void start() override { journal.push_back(label + ".start"); }
  void fixedUpdate() override { journal.push_back(label + ".fixed"); }
  void update() override {
    ++updates;
    journal.push_back(label + ".update");
  }
  void lateUpdate() override { journal.push_back(label + ".late"); }
  void onDisable() override { journal.push_back(label + ".disable"); }
  void onDestroy() override { journal.push_back(label + ".destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  // 50 frames a second: exactly one 0.02 s fixed step per frame.
  zorvik_test::EngineFixture fx{0.02};
};

TEST_F(LifecycleTest, FirstFramesFollowTheDocumentedOrder) {
  auto& o = fx.world().createObject("A");
  o.addComponent<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
  journal.clear();
  fx.engine->runFrame();  // the first frame has no elapsed time: no fixed step
  fx.engine->runFrame();
  // Two frames in one list: the first gives start, update and late, the second fixed, update and
  // late. Start therefore runs once, and the fixed step precedes update.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r.start", "r.update", "r.late", "r.fixed", "r.update", "r.late"}));
}

// Stands where the input system stands: the first system hook of a frame.
class InputStandIn : public engine::EngineSystem {
 public:
  void beginFrame(engine::Engine&) override { journal.push_back("input"); }
};

TEST_F(LifecycleTest, AnAsyncSceneLoadActivatesBeforeInputIsRead) {
  // The process id keeps test processes that run at the same time out of one another's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("zorvik-lifecycle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Next.json") << R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]}]})";
  // The scene file names the type as text, so the type must be registered before the load.
  fx.engine->registry().add<Recorder>();
  fx.engine->scenes().addFolder(folder.string());
  fx.engine->scenes().setBuildList({"Next"});
  fx.engine->scenes().onSceneLoaded(
      [](const engine::SceneInfo&, engine::LoadSceneMode) { journal.push_back("loaded"); });
  fx.engine->addSystem(std::make_unique<InputStandIn>());
  // Spends the first, zero-length frame before the load, so that the missing fixed step below
  // comes from the load and not from a first frame.
  fx.engine->runFrame();
  journal.clear();

  fx.engine->scenes().loadSceneAsync("Next");
  fx.engine->runFrame();
  std::filesystem::remove_all(folder);
  // A replacing load starts a fresh fixed-step phase, so the new scene's first fixed step
  // comes in a later frame.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r.awake", "r.enable", "loaded", "input", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherEnablesNorStarts) {
  auto& o = fx.world().createObject("A");
  // On an active object addComponent wakes and enables at once. The batch puts that off until
  // endBatch, so the component is already disabled when it wakes.
  fx.world().beginBatch();
  auto& r = o.addComponent<Recorder>();
  r.setEnabled(false);
  fx.world().endBatch();
  fx.engine->runFrames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.awake"}));
  r.setEnabled(true);
  fx.engine->runFrame();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.fixed", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, ParentActivationCascadesToChildren) {
  auto& parent = fx.world().createObject("Parent");
  auto& child = fx.world().createObject("Child", &parent);
  auto& grandChild = fx.world().createObject("GrandChild", &child);
  grandChild.addComponent<Recorder>("g");
  child.setActive(false);
  // The recorder is already off through child, so this adds no second disable entry.
  parent.setActive(false);
  parent.setActive(true);  // child is still inactive itself: nothing below wakes
  EXPECT_FALSE(grandChild.activeInHierarchy());
  child.setActive(true);
  EXPECT_TRUE(grandChild.activeInHierarchy());
  parent.setActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"g.awake", "g.enable", "g.disable", "g.enable", "g.disable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto& o = fx.world().createObject("A");
  o.setActive(false);
  o.addComponent<Recorder>();
  EXPECT_TRUE(journal.empty());
  o.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  auto& o = fx.world().createObject("A");
  auto& r = o.addComponent<Recorder>();
  engine::ObjectHandle handle = &o;
  engine::ComponentHandle<Recorder> rh = &r;
  fx.engine->runFrame();
  journal.clear();
  fx.world().destroy(o);
  EXPECT_TRUE(handle);  // still there for the rest of the frame
  fx.engine->runFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(rh);
  EXPECT_EQ(journal.back(), "r.destroy");
  EXPECT_EQ(journal[journal.size() - 2], "r.disable");
  // A new object in the freed slot does not revive the old handle.
  fx.world().createObject("B");
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto& o = fx.world().createObject("A");
  engine::ObjectHandle handle = &o;
  fx.engine->runFrame();
  // At 0.02 s a frame, 0.1 s is five frames: four are too few, and the sixth leaves a margin for
  // rounding.
  fx.world().destroy(o, 0.1);
  fx.engine->runFrames(4);  // 0.08 s
  EXPECT_TRUE(handle);
  fx.engine->runFrames(2);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, RemovingAComponentAtRunTime) {
  auto& o = fx.world().createObject("A");
  auto& r = o.addComponent<Recorder>();
  fx.engine->runFrame();
  fx.world().destroy(r);
  fx.engine->runFrame();
  // The object outlives its component, but r must not be used once the frame has removed it.
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "r.destroy");
}

}  // namespace
