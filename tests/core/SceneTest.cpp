/*
 * Checks how scenes and templates written as JSON become live objects, and how faulty input is
 * turned away. The fixture registers a probe component, writes small files into a temporary folder
 * and points the engine's scene and template stores at it; a test then loads by name and inspects
 * the world and the captured log. Two kinds of failure are kept apart throughout: a bad value or
 * part is logged and skipped while the load succeeds, whereas an unreadable, oversized or unlisted
 * scene fails as a whole and leaves the current scene in place. A scene must be in the build list
 * before it can load, unless a bundle source supplies it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneBuilder.h"

namespace {

using namespace engine;

enum class Mode { Toss, Fire };

// Carries a field for each kind of value the tests feed through the registry: numbers, flag, text,
// vector, colour, enum, list, object and component references, and a template reference. The two
// waking records at the end are not registered, so scene data cannot set them.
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
  // Captured inside awake because a reference filled in later would look just the same once the
  // load has finished.
  bool wokeWithTarget = false;
  // Shared by all instances, so it counts wakings across a whole load; SetUp resets it between
  // tests.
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
    // Process id and test name together give each test its own folder, even when several test
    // processes run at once.
    dir_ = std::filesystem::temp_directory_path() /
           ("zorvik-scene-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
    auto& r = fx.engine->registry();
    // The strings are the keys that scene files use. A key with no registered field is logged as
    // an error, so a new field needs an entry here before JSON can set it.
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
    // Shared by many tests below. The target path is relative to the template's own root, so each
    // placed Egg refers to its own Shell.
    write("templates/Egg.json", R"({"name":"Egg","components":[{"type":"Probe","target":"Shell"}],
                                     "children":[{"name":"Shell"}]})");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // loader opens it. The subfolder must already exist, because a stream does not create folders.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  // Loads a scene written now, returning what the load logged.
  std::vector<log::Entry> loadLogged(const std::string& name, const std::string& text, bool& loaded) {
    write("scenes/" + name + ".json", text);
    fx.engine->scenes().setBuildList({name});
    // The result leaves through the loaded parameter, since the return value is taken up by the
    // log entries.
    return captureLog([&] { loaded = fx.engine->scenes().loadScene(name); });
  }
  template <class F>
  static std::vector<log::Entry> captureLog(F&& f) {
    // Expected errors are kept off the console while f runs; the capture still receives them.
    log::setStderrEnabled(false);
    log::startCapture();
    f();
    auto entries = log::stopCapture();
    log::setStderrEnabled(true);
    return entries;
  }
  static bool logged(const std::vector<log::Entry>& entries, const std::string& a,
                     const std::string& b = "") {
    // Both pieces must occur in one and the same error entry. A path in one message and a reason
    // in another do not count, which ties each reason to the object it is about.
    for (const auto& e : entries)
      if (e.level == log::Level::Error && e.message.find(a) != std::string::npos &&
          e.message.find(b) != std::string::npos)
        return true;
    return false;
  }
  // Joins the messages for the output of a failed expectation, where the text that was really
  // logged is what one needs.
  static std::string dump(const std::vector<log::Entry>& entries) {
    std::string all;
    for (const auto& e : entries) all += e.message + "\n";
    return all;
  }

  zorvik_test::EngineFixture fx;
  std::filesystem::path dir_;
};

TEST_F(SceneTest, ReflectedFieldsAndReferencesAreSetBeforeAwake) {
  // Bowl_1 refers to Bowl_2, which comes later in the file, so references can only be resolved
  // once the objects exist, and still before anything wakes. The partner path names an object, and
  // the handle receives the Probe on it.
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
  // The green byte of #FF8000 is hexadecimal 80, or 128, and channels are stored as fractions: 128
  // / 255 is about 0.502.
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
  // Its target was written as plain "Shell". Resolved from the scene's root that would find
  // nothing, as no root object has that name.
  SceneObject* placed = fx.world().findByPath("Placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getComponent<Probe>()->target.get(), placed->find("Shell"));

  const Vec3 at(4, 0, 0);
  // The position is a world position although a parent is given. Bowl_1 stands at (1,2,3) turned
  // 90 degrees about Y, so a local (4,0,0) would end up at x = 1 instead of the expected 4.
  SceneObject* clone = fx.world().instantiate(p->spawn, &at, nullptr, bowl);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Egg(Clone)");
  EXPECT_EQ(clone->parent(), bowl);
  EXPECT_NEAR(clone->transform().position().x, 4.0f, 1e-5f);
}

TEST_F(SceneTest, BadDataIsLoggedAndSkipped) {
  // Five mistakes in one scene: an unknown component type, a text for a number, a path to nothing,
  // an unknown field and an unknown template. None of them fails the load, while the two loads
  // after it are refused outright and add one error each, giving 7.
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
  // The comparison is a bool and adds 0 or 1.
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
  // A name is not treated as a path: stepping out of the folder is refused even though the last
  // part is a listed scene.
  EXPECT_FALSE(scenes.canLoad("../World_Map"));
  std::vector<std::string> loaded;
  scenes.onSceneLoaded([&](const SceneInfo& info, LoadSceneMode) { loaded.push_back(info.name); });

  auto op = scenes.loadSceneAsync("World_Map");
  // Must be set before the next frame, because a load left alone can activate within a single
  // frame.
  op->allowSceneActivation = false;
  fx.engine->runFrames(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  // While the load is held, none of the new scene's objects can be found in the world.
  EXPECT_EQ(fx.world().findByPath("Map"), nullptr);
  op->allowSceneActivation = true;
  fx.engine->runFrame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(fx.world().findByPath("Map"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"World_Map"}));
  // The index is the scene's place in the build list, counted from 0.
  EXPECT_EQ(scenes.activeScene().buildIndex, 0);
}

TEST_F(SceneTest, PersistentObjectsSurviveASingleLoadOthersAreDestroyed) {
  write("scenes/A.json", R"({"objects":[{"name":"FromA","components":[{"type":"Probe"}]}]})");
  write("scenes/B.json", R"({"objects":[{"name":"FromB"}]})");
  write("scenes/Overlay.json", R"({"objects":[{"name":"FromOverlay"}]})");
  auto& scenes = fx.engine->scenes();
  scenes.setBuildList({"A", "B", "Overlay"});
  ASSERT_TRUE(scenes.loadScene("A"));
  // Created while A is the current scene, so without the call to dontDestroyOnLoad it would be
  // expected to go with A's objects.
  auto& manager = fx.world().createObject("Game_Manager");
  manager.addComponent<Probe>();
  fx.world().dontDestroyOnLoad(manager);
  // Taken before the switch: the handle must become empty, where a plain pointer would dangle.
  ObjectHandle fromA = fx.world().findByPath("FromA");
  ASSERT_TRUE(scenes.loadScene("B"));
  ASSERT_TRUE(scenes.loadScene("Overlay", LoadSceneMode::Additive));
  fx.engine->runFrame();
  EXPECT_FALSE(fromA);
  EXPECT_NE(fx.world().findByPath("Game_Manager"), nullptr);
  EXPECT_NE(fx.world().findByPath("FromB"), nullptr);
  EXPECT_NE(fx.world().findByPath("FromOverlay"), nullptr);
  // An additive load puts its objects beside the others but does not become the active scene.
  EXPECT_EQ(scenes.activeSceneName(), "B");
  ASSERT_TRUE(scenes.loadScene("A"));
  // Looked up with no frame in between: after a replacing load returns, the old scene's objects,
  // those of the overlay included, can no longer be found by path.
  EXPECT_EQ(fx.world().findByPath("FromB"), nullptr);
  EXPECT_EQ(fx.world().findByPath("FromOverlay"), nullptr);
  EXPECT_NE(fx.world().findByPath("Game_Manager"), nullptr);
}

TEST_F(SceneTest, BundleScenesBecomeLoadableThroughTheHook) {
  auto& scenes = fx.engine->scenes();
  EXPECT_FALSE(scenes.canLoad("Level_12"));
  // The source answers with the scene's text, or with nullopt for a name it does not know.
  // Level_12 has neither a file nor a build list entry, so both canLoad and loadScene depend on
  // this answer.
  scenes.setBundleSceneSource([](const std::string& name) -> std::optional<std::string> {
    if (name == "Level_12") return std::string(R"({"objects":[{"name":"Level"}]})");
    return std::nullopt;
  });
  EXPECT_TRUE(scenes.canLoad("Level_12"));
  EXPECT_TRUE(scenes.loadScene("Level_12"));
  EXPECT_NE(fx.world().findByPath("Level"), nullptr);
}

// A value of the wrong JSON type refuses that object or component (or leaves that field
// as it was), logged with the file and the object's path; the rest of the file still loads.
TEST_F(SceneTest, ValuesOfTheWrongJsonTypeAreRefusedWithFileAndPath) {
  // The faulty name sits in the template's root, while its child is valid; the table expects the
  // instance to be built under the scene's name but without that child.
  write("templates/Odd.json", R"({"name":{"x":1},"children":[{"name":"Inner"}]})");
  struct Case {
    const char* objects;  // the scene's "objects", beside a good "Survivor"
    const char* path;     // as logged
    const char* message;
    const char* built;    // an object that is still built, or ""
    const char* missing;  // an object that must not be built, or ""
  };
  // One fault per row. An object without a usable name is reported by its position among its
  // siblings, as in "A/B/(object 0)". The large numbers differ on purpose: 1e30 fits a float but
  // no int, so it is used for count and layer, while 1e300 exceeds even a float, whose largest
  // value is about 3.4e38.
  const Case cases[] = {
      {R"({"name":5})", "(object 0)", "\"name\" must be a text", "", ""},
      {R"({"template":["Egg"]})", "(object 0)", "\"template\" must be a text", "", "Egg"},
      {R"({"name":"A","components":[{"type":["Probe"]}]})", "A", "\"type\" must be a text", "A", ""},
      {R"({"name":"A","components":[{"type":{"name":"Probe"}}]})", "A", "\"type\" must be a text", "A", ""},
      {R"({"name":"A","children":[{"name":"B","children":[{"name":null}]}]})", "A/B/(object 0)",
       "\"name\" must be a text", "A/B", ""},
      {R"({"name":"A","tag":3})", "A", "\"tag\" must be a text", "A", ""},
      {R"({"name":"A","layer":"UI"})", "A", "\"layer\" must be a whole number", "A", ""},
      {R"({"name":"A","layer":1e30})", "A", "\"layer\" must be a whole number", "A", ""},
      {R"({"name":"A","active":"no"})", "A", "\"active\" must be true or false", "A", ""},
      {R"({"name":"A","components":[{"type":"Probe","enabled":1}]})", "A",
       "\"enabled\" must be true or false", "A", ""},
      {R"({"template":"Egg","name":"E","fields":[1]})", "E", "\"fields\" must be an object", "E", ""},
      {R"({"template":"Egg","name":"E","fields":{"Probe":7}})", "E",
       "the fields of \"Probe\" must be an object", "E", ""},
      {R"({"name":"A","components":[{"type":"Probe","count":1e30}]})", "A", "Probe.count: the number", "A",
       ""},
      {R"({"name":"A","components":[{"type":"Probe","speed":1e300}]})", "A", "out of range", "A", ""},
      {R"({"name":"A","components":[{"type":"Probe","offset":[1,1e300,0]}]})", "A", "out of range", "A", ""},
      {R"({"template":"Odd","name":"O"})", "(object 0)", "\"name\" must be a text", "O", "O/Inner"},
      {R"({"template":"Egg","name":"E","overrides":[1]})", "E", "\"overrides\" must be an object", "E", ""},
      {R"({"name":"A","overrides":{"Shell":{"active":false}}})", "A", "this object has no template", "A", ""},
      {R"({"template":"Egg","name":"E","overrides":{"Yolk":{"active":false}}})", "E/Yolk",
       "the template \"Egg\" has no object at \"Yolk\"", "E/Shell", ""},
      {R"({"template":"Egg","name":"E","overrides":{".":{"active":false}}})", "E/.", "names a part inside it",
       "E/Shell", ""},
      {R"({"template":"Egg","name":"E","overrides":{"Shell":{"children":[],"active":false}}})", "E/Shell",
       "\"children\" cannot be overridden", "E/Shell", ""},
      {R"({"template":"Egg","name":"E","overrides":{"Shell":{"fields":{"Probe":{"speed":1}}}}})", "E/Shell",
       "no component \"Probe\" to set fields on", "E/Shell", ""},
      {R"({"template":"Egg","name":"E","overrides":{"Shell":{"position":[1,2]}}})", "E/Shell",
       "position: expected a list of 3 numbers", "E/Shell", ""},
  };
  // Gives each row a scene name and file of its own, which the check on the logged file name
  // relies on.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    const std::string name = "Case_" + std::to_string(n++);
    bool loaded = false;
    const auto entries =
        loadLogged(name, std::string(R"({"objects":[)") + c.objects + R"(,{"name":"Survivor"}]})", loaded);
    EXPECT_TRUE(loaded);
    // The quotes around the path anchor it on both sides, so a message about "A/B" cannot pass for
    // one about "A".
    EXPECT_TRUE(logged(entries, "\"" + std::string(c.path) + "\": ", c.message)) << dump(entries);
    // The file is named; a template's faults name the template.
    EXPECT_TRUE(logged(
        entries, std::string(c.objects).find("Odd") == std::string::npos ? "scene " + name : "template Odd"))
        << dump(entries);
    // Each load replaces the scene before it, so the objects found here and below belong to the
    // current row.
    EXPECT_NE(fx.world().findByPath("Survivor"), nullptr);
    if (*c.built) {
      EXPECT_NE(fx.world().findByPath(c.built), nullptr);
    }
    if (*c.missing) {
      EXPECT_EQ(fx.world().findByPath(c.missing), nullptr);
    }
  }
  // The rows check messages and objects; this checks the values. A refused count keeps its initial
  // 0, and speed, which follows it in the same component, is still applied.
  SceneObject* a = nullptr;
  bool loaded = false;
  loadLogged("Counted",
             R"({"objects":[{"name":"A","components":[{"type":"Probe","count":1e30,"speed":2}]}]})", loaded);
  ASSERT_NE(a = fx.world().findByPath("A"), nullptr);
  EXPECT_EQ(a->getComponent<Probe>()->count, 0);  // refused, left as it was
  EXPECT_FLOAT_EQ(a->getComponent<Probe>()->speed, 2.0f);
}

// An instance changes the parts of its template by path; other instances keep the template's.
TEST_F(SceneTest, OverridesChangePartsOfOneTemplateInstance) {
  // The Probe's target "Cup" is looked up from the template's root, so every instance gets its own
  // Cup unless an override says otherwise.
  write("templates/Stand.json", R"({"name":"Stand","children":[{"name":"Cup","children":[
    {"name":"Point","position":[0,1,0],"tag":"Spot","components":[{"type":"Probe","speed":1,"target":"Cup"}]}]}]})");
  // Changed stands at (10,0,0) and its Point is moved to (0,2,0), giving (10,2,0) in the world;
  // Plain keeps (0,1,0) from the template. Switching Cup off does not hide Point from findByPath,
  // which also searches inactive objects.
  write("scenes/Yard.json", R"({"objects":[
    {"name":"Fixed","position":[9,9,9]},
    {"template":"Stand","name":"Changed","position":[10,0,0],"overrides":{
      "Cup/Point":{"position":[0,2,0],"tag":"Other","layer":3,
                   "fields":{"Probe":{"speed":3,"target":"Fixed"}}},
      "Cup":{"active":false}}},
    {"template":"Stand","name":"Plain"}]})");
  fx.engine->scenes().setBuildList({"Yard"});
  // A failed ASSERT inside the lambda leaves only the lambda, so the test goes on and the null
  // checks below are what protect the later dereferences.
  const auto entries = captureLog([&] { ASSERT_TRUE(fx.engine->scenes().loadScene("Yard")); });
  EXPECT_FALSE(logged(entries, "")) << dump(entries);
  SceneObject* changed = fx.world().findByPath("Changed/Cup/Point");
  SceneObject* plain = fx.world().findByPath("Plain/Cup/Point");
  ASSERT_NE(changed, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(changed->transform().position(), Vec3(10, 2, 0));
  EXPECT_EQ(changed->tag(), "Other");
  EXPECT_EQ(changed->layer(), 3);
  EXPECT_FLOAT_EQ(changed->getComponent<Probe>()->speed, 3);
  // Paths in an override are the scene's, as in the instance's own fields.
  EXPECT_EQ(changed->getComponent<Probe>()->target.get(), fx.world().findByPath("Fixed"));
  EXPECT_FALSE(fx.world().findByPath("Changed/Cup")->activeSelf());
  EXPECT_EQ(plain->transform().position(), Vec3(0, 1, 0));
  EXPECT_EQ(plain->tag(), "Spot");
  EXPECT_FLOAT_EQ(plain->getComponent<Probe>()->speed, 1);
  EXPECT_EQ(plain->getComponent<Probe>()->target.get(), fx.world().findByPath("Plain/Cup"));
  EXPECT_TRUE(fx.world().findByPath("Plain/Cup")->activeSelf());
}

// Objects nested deeper than any real scene: the deeper ones are cut off with one logged
// error; text nested far deeper is refused whole before it is parsed.
TEST_F(SceneTest, DeepNestingIsRefusedAtTheLimit) {
  // Builds a chain of objects, each the only child of the one before, with Survivor beside the
  // chain. For depth 2 the chain is N holding N.
  auto nested = [](int depth) {
    std::string text = R"({"objects":[)";
    for (int i = 0; i < depth; ++i) text += R"({"name":"N","children":[)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + R"(,{"name":"Survivor"}]})";
  };
  bool loaded = false;
  auto entries = loadLogged("Deep", nested(400), loaded);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(logged(entries, "scene Deep", "nest more than 256 deep")) << dump(entries);
  int depth = 0;
  // Walks down the first children and counts until an object has none, which measures how much of
  // the chain was built.
  for (SceneObject* o = fx.world().findByPath("N"); o; o = o->children().empty() ? nullptr : o->children()[0])
    ++depth;
  EXPECT_EQ(depth, SceneBuilder::kMaxNesting);
  EXPECT_NE(fx.world().findByPath("Survivor"), nullptr);

  // Here the whole text is refused, so not even Survivor is loaded and the earlier scene remains
  // active.
  entries = loadLogged("Deeper", nested(20000), loaded);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(logged(entries, "Deeper", "nested more than")) << dump(entries);
  EXPECT_EQ(fx.engine->scenes().activeSceneName(), "Deep");  // the current scene stays
}

// A template that contains itself eight times would make 8^16 objects before its nesting
// is refused: the object budget refuses the whole load first, and the scene shown stays.
TEST_F(SceneTest, SelfContainingTemplateIsRefusedByTheObjectBudget) {
  std::string nest = R"({"name":"Nest","children":[)";
  // The comma goes before each entry except the first, which keeps the list valid JSON.
  for (int i = 0; i < 8; ++i) nest += std::string(i ? "," : "") + R"({"template":"Nest"})";
  write("templates/Nest.json", nest + "]}");
  bool loaded = false;
  // Loaded first so that there is a current scene which the refused load must leave untouched.
  loadLogged("Shown", R"({"objects":[{"name":"Shown"}]})", loaded);
  ASSERT_TRUE(loaded);
  // Before is an ordinary object ahead of the runaway template. It must not appear either, as
  // exceeding the budget cancels the whole load and not just the offending branch.
  write("scenes/Bomb.json", R"({"objects":[{"name":"Before"},{"template":"Nest"}]})");
  fx.engine->scenes().setBuildList({"Shown", "Bomb"});
  auto entries = captureLog([&] { loaded = fx.engine->scenes().loadScene("Bomb"); });
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(logged(entries, "scene Bomb", "more than 20000 objects")) << dump(entries);
  EXPECT_EQ(fx.engine->scenes().activeSceneName(), "Shown");
  EXPECT_NE(fx.world().findByPath("Shown"), nullptr);
  EXPECT_EQ(fx.world().findByPath("Before"), nullptr);
  // The refusal must not be logged once per rejected object, which would flood the log.
  EXPECT_LT(entries.size(), 5u);

  // Built at run time, the same budget holds.
  const std::size_t before = fx.world().objectCount();
  entries = captureLog([&] { EXPECT_EQ(fx.world().instantiate(TemplateRef{"Nest"}), nullptr); });
  EXPECT_TRUE(logged(entries, "template Nest", "more than 20000 objects")) << dump(entries);
  // An equal count shows that no partly built instance stays behind.
  EXPECT_EQ(fx.world().objectCount(), before);
}

// Files far larger than any real one are refused unread; files that cannot be read say why.
TEST_F(SceneTest, OversizedAndUnreadableFilesAreRefusedSayingWhy) {
  // 5 MiB of spaces. JSON allows blanks between its parts, so the padded texts stay well formed
  // and their size is the one reason to refuse them.
  const std::string pad(5 * 1024 * 1024, ' ');
  write("scenes/Huge.json", R"({"objects":[{"name":"Huge"}])" + pad + "}");
  // 2 MiB are already too much for a template. The scene that uses it still loads, because a
  // template that cannot be had costs only the object that asked for it.
  write("templates/HugeEgg.json", R"({"name":"HugeEgg")" + std::string(2 * 1024 * 1024, ' ') + "}");
  write("scenes/UsesHugeEgg.json", R"({"objects":[{"template":"HugeEgg"}]})");
  // A folder that bears the name of a scene file, so the path exists but cannot be read as one.
  std::filesystem::create_directories(dir_ / "scenes" / "Folder.json");
  struct Case {
    const char* scene;
    bool loads;
    const char* message;
  };
  const Case cases[] = {
      {"Huge", false, "too large for a scene file"},
      {"UsesHugeEgg", true, "too large for a template file"},
      {"Folder", false, "it is a folder"},
      {"Unlisted", false, "not in the build list"},
      {"Missing", false, "there is no file Missing.json"},
  };
  auto& scenes = fx.engine->scenes();
  // Unlisted is left out and Missing is listed without having a file, so the two fail at different
  // stages and with different messages.
  scenes.setBuildList({"Huge", "UsesHugeEgg", "Folder", "Missing"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    bool loaded = false;
    const auto entries = captureLog([&] { loaded = scenes.loadScene(c.scene); });
    EXPECT_EQ(loaded, c.loads);
    EXPECT_TRUE(logged(entries, c.message)) << dump(entries);
  }
  EXPECT_EQ(fx.world().findByPath("Huge"), nullptr);
  // Template text handed over in memory meets a size limit too, so the check does not depend on
  // reading a file.
  const auto entries = captureLog(
      [&] { EXPECT_FALSE(fx.engine->templates().addTemplate("Given", R"({"name":"G")" + pad + "}")); });
  EXPECT_TRUE(logged(entries, "Given", "too large")) << dump(entries);
}

}  // namespace
