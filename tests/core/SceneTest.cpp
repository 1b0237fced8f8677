#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/EngineFixture.h"
#include "engine/log/Log.h"

namespace {

using namespace engine;

enum class Mode { Toss, Fire };

class Probe : public Component {
  ZK_COMPONENT(Probe)
 public:
  float speed = 0;
  int count = 0;
  bool flag = false;
  std::string label;
  Vec3 offset{0, 0, 0};
  Color tint;
  Mode mode = Mode::Toss;
  std::vector<float> steps;
  ObjectHandle target;
  ComponentHandle<Probe> partner;
  TemplateRef spawn;
  bool wokeWithTarget = false;
  static int wakes;
  void awake() override {
    ++wakes;
    wokeWithTarget = static_cast<bool>(target);
  }
};
int Probe::wakes = 0;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::wakes = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("zorvik-scene-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
    auto& r = fx.engine->registry();
    r.add<Probe>()
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .enumField("mode", &Probe::mode, {{"Toss", Mode::Toss}, {"Fire", Mode::Fire}})
        .field("steps", &Probe::steps)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("spawn", &Probe::spawn);
    fx.engine->templates().addFolder((dir_ / "templates").string());
    fx.engine->scenes().addFolder((dir_ / "scenes").string());
    write("templates/Egg.json", R"({"name":"Egg","components":[{"type":"Probe","target":"Shell"}],
                                     "children":[{"name":"Shell"}]})");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }

  zorvik_test::EngineFixture fx;
  std::filesystem::path dir_;
};

TEST_F(SceneTest, ReflectedFieldsAndReferencesAreSetBeforeAwake) {
  write("scenes/Level_1.json", R"({"objects":[
    {"name":"Group","children":[{"name":"Bowls","children":[
      {"name":"Bowl_1","position":[1,2,3],"rotation":[0,90,0],"components":[{"type":"Probe",
        "speed":2.5,"count":3,"flag":true,"label":"hi","offset":[1,0,0],"tint":"#FF8000","mode":"Fire",
        "steps":[0.5,1.5],"target":"Group/Bowls/Bowl_2","partner":"Group/Bowls/Bowl_2","spawn":"Egg"}]},
      {"name":"Bowl_2","active":false,"components":[{"type":"Probe"}]}]}]},
    {"template":"Egg","name":"Placed","position":[0,5,0]}]})");
  fx.engine->scenes().setBuildList({"Level_1"});
  ASSERT_TRUE(fx.engine->scenes().loadScene("Level_1"));
  SceneObject* bowl = fx.world().findByPath("Group/Bowls/Bowl_1");
  ASSERT_NE(bowl, nullptr);
  auto* p = bowl->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 3);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, Vec3(1, 0, 0));
  EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(p->mode, Mode::Fire);
  EXPECT_EQ(p->steps, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(p->target.get(), fx.world().findByPath("Group/Bowls/Bowl_2"));
  EXPECT_TRUE(p->partner);
  EXPECT_TRUE(p->wokeWithTarget);
  EXPECT_EQ(p->spawn.name, "Egg");
  EXPECT_NEAR(bowl->transform().eulerAngles().y, 90.0f, 1e-3f);
  // The inactive bowl is built but not woken; the placed template keeps its scene name
  // and resolves its own paths from its root.
  EXPECT_EQ(Probe::wakes, 2);
  SceneObject* placed = fx.world().findByPath("Placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getComponent<Probe>()->target.get(), placed->find("Shell"));

  const Vec3 at(4, 0, 0);
  SceneObject* clone = fx.world().instantiate(p->spawn, &at, nullptr, bowl);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Egg(Clone)");
  EXPECT_EQ(clone->parent(), bowl);
  EXPECT_NEAR(clone->transform().position().x, 4.0f, 1e-5f);
}

TEST_F(SceneTest, BadDataIsLoggedAndSkipped) {
  write("scenes/Broken.json", R"({"objects":[{"name":"A","components":[{"type":"Nope"},
    {"type":"Probe","speed":"fast","target":"Missing/Path","unknown":1}]},{"template":"NoSuchTemplate"}]})");
  write("scenes/NotJson.json", "{ this is not json");
  fx.engine->scenes().setBuildList({"Broken", "NotJson"});
  log::setStderrEnabled(false);
  log::startCapture();
  EXPECT_TRUE(fx.engine->scenes().loadScene("Broken"));
  EXPECT_FALSE(fx.engine->scenes().loadScene("NotJson"));
  EXPECT_FALSE(fx.engine->scenes().loadScene("NotInBuildList"));
  const auto entries = log::stopCapture();
  log::setStderrEnabled(true);
  int errors = 0;
  for (const auto& e : entries) errors += e.level == log::Level::Error;
  EXPECT_EQ(errors, 7);  // type, field type, path, unknown field, template, json, build list
  EXPECT_EQ(fx.engine->scenes().activeSceneName(), "Broken");  // the bad file left it alone
  EXPECT_NE(fx.world().findByPath("A"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  write("scenes/World_Map.json", R"({"objects":[{"name":"Map"}]})");
  auto& scenes = fx.engine->scenes();
  scenes.setBuildList({"World_Map"});
  EXPECT_TRUE(scenes.canLoad("World_Map"));
  EXPECT_FALSE(scenes.canLoad("Level_7"));
  EXPECT_FALSE(scenes.canLoad("../World_Map"));
  std::vector<std::string> loaded;
  scenes.onSceneLoaded([&](const SceneInfo& info, LoadSceneMode) { loaded.push_back(info.name); });

  auto op = scenes.loadSceneAsync("World_Map");
  op->allowSceneActivation = false;
  fx.engine->runFrames(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(fx.world().findByPath("Map"), nullptr);
  op->allowSceneActivation = true;
  fx.engine->runFrame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(fx.world().findByPath("Map"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"World_Map"}));
  EXPECT_EQ(scenes.activeScene().buildIndex, 0);
}

TEST_F(SceneTest, PersistentObjectsSurviveASingleLoadOthersAreDestroyed) {
  write("scenes/A.json", R"({"objects":[{"name":"FromA","components":[{"type":"Probe"}]}]})");
  write("scenes/B.json", R"({"objects":[{"name":"FromB"}]})");
  write("scenes/Overlay.json", R"({"objects":[{"name":"FromOverlay"}]})");
  auto& scenes = fx.engine->scenes();
  scenes.setBuildList({"A", "B", "Overlay"});
  ASSERT_TRUE(scenes.loadScene("A"));
  auto& manager = fx.world().createObject("Game_Manager");
  manager.addComponent<Probe>();
  fx.world().dontDestroyOnLoad(manager);
  ObjectHandle fromA = fx.world().findByPath("FromA");
  ASSERT_TRUE(scenes.loadScene("B"));
  ASSERT_TRUE(scenes.loadScene("Overlay", LoadSceneMode::Additive));
  fx.engine->runFrame();
  EXPECT_FALSE(fromA);
  EXPECT_NE(fx.world().findByPath("Game_Manager"), nullptr);
  EXPECT_NE(fx.world().findByPath("FromB"), nullptr);
  EXPECT_NE(fx.world().findByPath("FromOverlay"), nullptr);
  EXPECT_EQ(scenes.activeSceneName(), "B");
  ASSERT_TRUE(scenes.loadScene("A"));
  EXPECT_EQ(fx.world().findByPath("FromB"), nullptr);
  EXPECT_EQ(fx.world().findByPath("FromOverlay"), nullptr);
  EXPECT_NE(fx.world().findByPath("Game_Manager"), nullptr);
}

TEST_F(SceneTest, BundleScenesBecomeLoadableThroughTheHook) {
  auto& scenes = fx.engine->scenes();
  EXPECT_FALSE(scenes.canLoad("Level_12"));
  scenes.setBundleSceneSource([](const std::string& name) -> std::optional<std::string> {
    if (name == "Level_12") return std::string(R"({"objects":[{"name":"Level"}]})");
    return std::nullopt;
  });
  EXPECT_TRUE(scenes.canLoad("Level_12"));
  EXPECT_TRUE(scenes.loadScene("Level_12"));
  EXPECT_NE(fx.world().findByPath("Level"), nullptr);
}

}  // namespace
