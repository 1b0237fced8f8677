// check finds what would make a level unplayable, each fault in one line that says where.
#include <gtest/gtest.h>

#include <fstream>

#include "LevelCheck.h"
#include "engine/log/Log.h"
#include "engine/object/ComponentRegistry.h"
#include "game/LevelFixture.h"

namespace zorvik_test {
namespace {

// Two of the tests load a repository level as JSON, change that tree in memory and open the result
// through LevelFixture, so the level file itself stays as it is. The table test then runs
// checkLevel on the session and compares the lines it returns with those expected, while the last
// test plays the session and reads the captured log. Between them, one test holds the names from
// awaitedNames() against the component registry. A change to the scene has to come before open,
// which is handed the finished tree.
class LevelCheck : public LevelFixture {
 protected:
  // Parses the file anew on each call, so one case's changes never reach the next. A file that
  // can't be opened makes parse throw, which fails the test.
  static nlohmann::json repositoryLevel(const std::string& name) {
    std::ifstream in(sourceDir() + "/levels/" + name + ".json");
    return nlohmann::json::parse(in);
  }
};

// Returns a reference into the scene, so a push_back on it edits the level itself. The bowls'
// parent is taken as Group's first child by position, without looking at its name.
nlohmann::json& bowls(nlohmann::json& scene) {
  for (auto& o : scene["objects"])
    if (o["name"] == "Group") return o["children"][0]["children"];
  throw std::runtime_error("no Group/Bowls");
}

// Entries of `points` are object paths such as "Rider/Loop/A", the one child built here. An empty
// array keeps the path object but gives it nothing to follow.
nlohmann::json circlingRider(nlohmann::json points, bool withPath = true) {
  nlohmann::json rider = {{"name", "Rider"},
                          {"components", {{{"type", "Follow_Path_Circling"}}}},
                          {"children",
                           {{{"name", "Loop"},
                             {"components", {{{"type", "Circling_Path_Definition"}, {"Points", points}}}},
                             {"children", {{{"name", "A"}, {"position", {1, 2, 0}}}}}}}}};
  // Index 0 is the Follow_Path_Circling entry built above; without this key the mover names no
  // path at all.
  if (withPath) rider["components"][0]["Path"] = "Rider/Loop";
  return rider;
}

// An object whose component waits for an object named `name`.
nlohmann::json waiter(const char* type, const char* field, const char* name) {
  // The extra braces matter: they make "components" an array holding one object, not the object
  // itself.
  return {{"name", "Gate"}, {"components", {{{"type", type}, {field, name}}}}};
}

TEST_F(LevelCheck, FindsEachFaultAndOnlyThose) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    std::vector<std::string> faults;  // each expected as part of one line
  } cases[] = {
      {"the level as it is", [](nlohmann::json&) {}, {}},
      {"scenery among the bowls is not a bowl",
       [](nlohmann::json& s) {
         bowls(s).push_back({{"name", "Signpost"}});
       },
       {}},
      {"a bowl above a gap is still checked",
       [](nlohmann::json& s) {
         // One added object gives two faults: number 4 is skipped, and the bare Bowl_5 lacks its
         // child.
         bowls(s).push_back({{"name", "Bowl_5"}});
       },
       {"Group/Bowls/Bowl_4 is missing", "Group/Bowls/Bowl_5: has no child \"The_Bowl_With_Colliders\""}},
      {"a circling path without points",
       [](nlohmann::json& s) { s["objects"].push_back(circlingRider(nlohmann::json::array())); },
       {"Rider: Follow_Path_Circling follows the circling path on Rider/Loop, which has no points"}},
      {"a circling mover without a path",
       [](nlohmann::json& s) { s["objects"].push_back(circlingRider({"Rider/Loop/A"}, false)); },
       {"Rider: Follow_Path_Circling has no path (a circling path, Circling_Path_Definition)"}},
      {"a collider name nothing carries",
       [](nlohmann::json& s) {
         s["objects"].push_back(waiter("Enable_Object_On_Trigger_Enter_ByName", "_ColliderName", "Nobody"));
       },
       {"Gate: Enable_Object_On_Trigger_Enter_ByName._ColliderName waits for an object named \"Nobody\""}},
      {"a name only a blower's burst carries, without the blower",
       [](nlohmann::json& s) {
         s["objects"].push_back(
             waiter("Detect_On_Trigger_Stay", "OtherColliderName", "Air_Blower_Box_Collider"));
       },
       {"Gate: Detect_On_Trigger_Stay.OtherColliderName waits for an object named "
        "\"Air_Blower_Box_Collider\""}},
      {"the same name with the blower, whose burst template carries it",
       [](nlohmann::json& s) {
         s["objects"].push_back(
             waiter("Detect_On_Trigger_Stay", "OtherColliderName", "Air_Blower_Box_Collider"));
         s["objects"].push_back({{"template", "Air_Blower"}, {"position", {-6, 0, 0}}});
       },
       {}},
      {"the egg as it is named in play",
       [](nlohmann::json& s) {
         s["objects"].push_back(waiter("Detect_On_Trigger_Stay", "OtherColliderName", "The_Egg(Clone)"));
       },
       {}},
  };
  for (const Case& c : cases) {
    nlohmann::json scene = repositoryLevel("Level_1");
    c.change(scene);
    LevelSession& s = open("Level_1", scene);
    const auto faults = checkLevel(s, "Level_1");
    // The count catches surplus faults, which the substring search below would let through; with
    // an empty list it demands silence.
    EXPECT_EQ(faults.size(), c.faults.size()) << c.what << ": " << ::testing::PrintToString(faults);
    for (const std::string& expected : c.faults) {
      bool seen = false;
      for (const auto& f : faults) seen = seen || f.find(expected) != std::string::npos;
      EXPECT_TRUE(seen) << c.what << ": no fault says " << expected << "; got "
                        << ::testing::PrintToString(faults);
    }
  }
}

// The list of fields holding awaited names says what the registry says: a renamed type or
// field would silently drop out of the check.
TEST_F(LevelCheck, AwaitedNameFieldsAreTextFieldsOfRegisteredTypes) {
  LevelSession& s = open("Level_1");
  for (const AwaitedName& a : awaitedNames()) {
    // The ASSERTs guard the dereferences that follow, so an unknown type or field ends the test
    // with its name.
    const engine::ComponentType* type = s.engine().registry().find(a.type);
    ASSERT_NE(type, nullptr) << a.type;
    const engine::ComponentType::Field* field = type->field(a.field);
    ASSERT_NE(field, nullptr) << a.type << "." << a.field;
    EXPECT_EQ(field->kind, "text") << a.type << "." << a.field;
  }
}

// Played, a circling path without points says so instead of leaving the mover still in silence.
TEST_F(LevelCheck, AnEmptyCirclingPathIsLoggedWhenPlayed) {
  nlohmann::json scene = repositoryLevel("Level_1");
  scene["objects"].push_back(circlingRider(nlohmann::json::array()));
  LevelSession& s = open("Level_1", scene);
  // Capture starts after open, so only what is logged during the run is counted.
  engine::log::startCapture();
  s.run(3);
  const auto log = engine::log::stopCapture();
  int said = 0;
  for (const auto& e : log)
    if (e.level == engine::log::Level::Error &&
        e.message.find("Rider: its circling path \"Loop\" has no points") != std::string::npos)
      ++said;
  // Exactly one: a message repeated while the level runs fails here just as silence does.
  EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace zorvik_test
