// What stands still when: a prop riding a path waits for the master clock and for every open
// dialog; the egg's heat waits for the master clock alone.
#include "LevelFixture.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/FollowPath_V2.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

namespace zorvik_test {
namespace {

class PlayPause : public LevelFixture {
 protected:
  // The one-bowl level with the bowl standing in a fire trigger.
  static nlohmann::json bowlInFire() {
    nlohmann::json scene = oneBowlScene();
    scene["objects"].push_back(nlohmann::json::parse(R"({"name": "Fire_Collider", "position": [0, 0.5, 0],
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]})"));
    return scene;
  }
};

TEST_F(PlayPause, PropsWaitForDialogsAndTheClockHeatForTheClockOnly) {
  LevelSession& s = open("Level_1", bowlInFire());
  engine::World& w = s.engine().world();
  engine::SceneObject& path = w.createObject("Path");
  auto& def = path.addComponent<Ping_Bong_Path_Definition>();
  for (float x : {-8.0f, 8.0f}) {
    engine::SceneObject& p = w.createObject("Point", &path);
    p.transform().setPosition({x, 8, 0});
    def.Points.push_back(p.handle());
  }
  engine::SceneObject& prop = w.createObject("Prop");
  auto& follower = prop.addComponent<FollowPath_V2>();
  follower.Path = &def;
  follower.Speed = 1;
  s.run(150);
  ASSERT_TRUE(s.controller()->The_Egg_Clone);
  Game_Manager* gm = Game_Manager::existing();
  ASSERT_NE(gm, nullptr);
  const float& health = Level_Controller::_The_Egg_Manager.Current_Health;
  ASSERT_LT(health, 100) << "the egg is heating in the fire";

  struct Case {
    const char* state;
    bool dialogOpen, clockStopped;
    bool propMoves, heatGoesOn;
  };
  const Case cases[] = {
      {"playing", false, false, true, true},
      {"a dialog that leaves the clock running", true, false, false, true},
      {"the master clock stopped", false, true, false, false},
      {"both", true, true, false, false},
  };
  engine::SceneObject& dialog = w.createObject("Some_Dialog");
  for (const Case& c : cases) {
    if (c.dialogOpen) gm->Add_To_Active_Dialogs(dialog, 1);
    if (c.clockStopped) gm->_Timer_Manager.Pause_MasterTimer();
    s.run(2);  // routines under way reach their wait
    const float x = prop.transform().position().x;
    const float h = health;
    s.run(30);
    EXPECT_EQ(prop.transform().position().x != x, c.propMoves) << c.state;
    EXPECT_EQ(health < h, c.heatGoesOn) << c.state;
    gm->Reset_Active_Dialogs();
    gm->_Timer_Manager.Resume_MasterTimer();
  }
}

}  // namespace
}  // namespace zorvik_test
