// The component reference is read from the registry: kinds and defaults of real fields.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ComponentReference.h"
#include "engine/object/World.h"
#include "zorvik/level/LevelSession.h"

namespace {

TEST(ComponentReference, ListsFieldsWithKindsAndDefaults) {
  LevelSession::Options o;
  o.dataDir =
      (std::filesystem::temp_directory_path() / ("zorvik-level-reference-test-" + std::to_string(::getpid())))
          .string();
  LevelSession session(o);
  const std::string text = componentReference(session.engine().registry(), session.engine().world());
  const std::size_t level = text.find("## Level\n");
  const std::size_t engine = text.find("## Engine and game\n");
  ASSERT_NE(level, std::string::npos);
  ASSERT_NE(engine, std::string::npos);
  struct Row {
    const char* line;
    bool levelSection;
  };
  const Row rows[] = {
      {"| `RotateSpeed` | number | `50` |", true},                           // a float with its default
      {"| `HoldToRotate` | bool | `false` |", true},                         // a bool
      {"| `Points` | list of object | `[]` |", true},                        // a list of references
      {"| `_CameraPoint` | object | none |", true},                          // an unset reference
      {"| `The_Egg` | template | none |", true},                             // a template by name
      {"| `isKinematic` | bool | `false` |", false},                         // engine types come after
      {"| `mesh` | mesh name | — |", false},                                 // own syntax: no default
      {"| `shape` | one of Point, Sphere, Hemisphere, Cone, Box |", false},  // an enum by name
  };
  for (const Row& r : rows) {
    const std::size_t at = text.find(r.line);
    ASSERT_NE(at, std::string::npos) << r.line;
    EXPECT_EQ(at > level && at < engine, r.levelSection) << r.line;
  }
  // Methods a file may call by name follow their type's table.
  const std::size_t cannon = text.find("### Cannon_1_Controller\n");
  const std::size_t load = text.find("Methods called by name: `Load_Cannon`.");
  ASSERT_NE(load, std::string::npos);
  EXPECT_LT(cannon, load);
  EXPECT_LT(load, text.find("### Cannon_2_Controller\n"));
  // Every registered type has its heading.
  for (const auto& name : session.engine().registry().typeNames())
    EXPECT_NE(text.find("### " + name + "\n"), std::string::npos) << name;
  // The scratch object the defaults were read from is gone again.
  EXPECT_EQ(session.engine().world().findByPath("Component defaults"), nullptr);
}

}  // namespace
