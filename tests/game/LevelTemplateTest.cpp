// What the level templates do to an egg: the cannon's mouth takes one that drops into the
// opening, not one falling past the barrel beside it, and not the one it fires; the ground
// holds an egg up.
#include "engine/physics/RigidBody.h"
#include "game/LevelFixture.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

class CannonMouth : public LevelFixture {
 protected:
  // A tossing bowl to start in and a cannon at x = 4 as the second bowl; the egg resting in
  // the first bowl is then dropped from 2 m above the cannon's rim, `offset` across.
  LevelSession& dropBesideTheCannon(float offset) {
    nlohmann::json scene = oneBowlScene();
    for (auto& o : scene["objects"])
      if (o.value("name", "") == "Group")
        o["children"][0]["children"].push_back(
            {{"template", "Cannon_1"}, {"name", "Bowl_2"}, {"position", {4, 0, 0}}});
    LevelSession& s = open("Level_1", scene);
    Level_Controller* level = s.controller();
    for (int i = 0; i < 300 && !(level->The_Egg_Clone && Level_Controller::_The_Egg_Manager.canFire()); ++i)
      s.step();
    EXPECT_TRUE(level->The_Egg_Clone);
    EXPECT_EQ(s.activeBowlName(), "Bowl_1");
    if (!level->The_Egg_Clone) return s;
    level->The_Egg_Clone->object().transform().setPosition({4 + offset, 3.6f, 0});
    level->The_Egg_Clone->setVelocity({0, 0, 0});
    s.run(60);
    return s;
  }
};

TEST_F(CannonMouth, TakesAnEggDroppedIntoTheOpeningOnly) {
  const struct {
    float offset;  // from the barrel's axis, across
    bool loads;
  } cases[] = {
      {0.0f, true},    // straight in
      {0.15f, true},   // off centre, still over the opening
      {0.55f, false},  // beside the barrel (radius 0.5), grazing it
      {0.75f, false},  // clear of it
  };
  for (const auto& c : cases) {
    LevelSession& s = dropBesideTheCannon(c.offset);
    EXPECT_EQ(s.activeBowlName() == "Bowl_2", c.loads) << "offset " << c.offset;
  }
}

TEST_F(CannonMouth, TheFiredEggLeavesThroughTheMouth) {
  LevelSession& s = dropBesideTheCannon(0);
  Level_Controller* level = s.controller();
  ASSERT_EQ(s.activeBowlName(), "Bowl_2");
  const int down = s.frame() + 1;
  s.setTaps({{down, down + 2}});
  s.run(20);
  // Out along the barrel and past the rim, flying, not held in the barrel again.
  ASSERT_TRUE(level->The_Egg_Clone);
  EXPECT_FALSE(level->The_Egg_Clone->isKinematic());
  EXPECT_GT(level->The_Egg_Clone->object().transform().position().y, 2.0f);
}

using BowlOverrides = LevelFixture;

// A bowl instance points its landing trigger at a camera point outside it (one that stays put
// while the bowl rides a path), without writing the bowl out.
TEST_F(BowlOverrides, ALandingUsesTheOverriddenCameraPoint) {
  nlohmann::json scene = oneBowlScene();
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "Group")
      o["children"][0]["children"].push_back(
          {{"template", "Bowl"},
           {"name", "Bowl_2"},
           {"position", {4, 0, 0}},
           {"overrides",
            {{"The_Bowl_With_Colliders/Bowl_Trigger",
              {{"fields", {{"Active_Bowl_Updater", {{"_CameraPoint", "Fixed_View"}}}}}}}}}});
  scene["objects"].push_back({{"name", "Fixed_View"}, {"position", {2, 3, -16}}});
  LevelSession& s = open("Level_1", scene);
  Level_Controller* level = s.controller();
  for (int i = 0; i < 300 && !(level->The_Egg_Clone && Level_Controller::_The_Egg_Manager.canFire()); ++i)
    s.step();
  ASSERT_TRUE(level->The_Egg_Clone);
  level->The_Egg_Clone->object().transform().setPosition({4, 2.5f, 0});
  level->The_Egg_Clone->setVelocity({0, 0, 0});
  s.run(90);
  ASSERT_EQ(s.activeBowlName(), "Bowl_2");
  ASSERT_TRUE(level->PlayCamera);
  EXPECT_EQ(level->PlayCamera->CameraPoint_Transform.get(), s.engine().world().findByPath("Fixed_View"));
}

using Ground = LevelFixture;

TEST_F(Ground, HoldsAnEggUp) {
  nlohmann::json scene = oneBowlScene();
  scene["objects"].push_back({{"template", "Ground"}, {"position", {0, -2.6, 6}}});
  LevelSession& s = open("Level_1", scene);
  Level_Controller* level = s.controller();
  for (int i = 0; i < 300 && !(level->The_Egg_Clone && Level_Controller::_The_Egg_Manager.canFire()); ++i)
    s.step();
  ASSERT_TRUE(level->The_Egg_Clone);
  // Beside the bowl, over the grass: it lands on the top at -2.1 and stays in the bounds.
  level->The_Egg_Clone->object().transform().setPosition({3, 0, 0});
  level->The_Egg_Clone->setVelocity({0, 0, 0});
  s.run(180);
  ASSERT_TRUE(level->The_Egg_Clone);
  EXPECT_EQ(level->eggsLost(), 0);
  EXPECT_NEAR(level->The_Egg_Clone->object().transform().position().y, -2.1f + 0.32f, 0.05f);
}

}  // namespace
}  // namespace zorvik_test
