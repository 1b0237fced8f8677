// A level works with the manager that is there: it never builds one, and its clock waits
// while there is none.
#include "LevelFixture.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

using LevelWithoutManager = LevelFixture;

int managersIn(engine::World& world) {
  int n = 0;
  for (engine::SceneObject* root : world.roots())
    n += root->getComponentInChildren<Game_Manager>(true) != nullptr;
  return n;
}

TEST_F(LevelWithoutManager, TheLevelRunsOnWithoutOneAndMakesNone) {
  LevelSession& s = open("Level_1", oneBowlScene());
  engine::World& world = s.engine().world();
  s.run(5);
  Game_Manager* gm = Game_Manager::existing();
  ASSERT_NE(gm, nullptr);
  // The clock is past its first wait, waiting for the master clock, when the manager goes.
  gm->_Timer_Manager.Pause_MasterTimer();
  s.run(5);
  Level_Controller* level = s.controller();
  ASSERT_NE(level, nullptr);
  const auto before = level->RemainingMatchTime;
  world.destroy(gm->object().root());
  s.run(180);
  EXPECT_EQ(Game_Manager::existing(), nullptr);
  EXPECT_EQ(managersIn(world), 0);
  EXPECT_EQ(level->RemainingMatchTime, before);

  // A level woken with no manager about does not build one either.
  ASSERT_TRUE(s.engine().scenes().loadScene("Level_1"));
  s.run(120);
  EXPECT_EQ(managersIn(world), 0);
  Level_Controller* reloaded = s.controller();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->eggsCreated(), 0) << "no manager, so no spawn permission";

  world.destroy(reloaded->object());
  s.run(1);
  EXPECT_EQ(Level_Controller::Instance(), nullptr);
}

}  // namespace
}  // namespace zorvik_test
