// Level play on the virtual clock: spawning, the level clock, losing eggs, tosses, the
// cannon and bowls riding paths.
#include <cmath>

#include "LevelFixture.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/camera/Follow_Active_Bowl.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

using LevelPlay = LevelFixture;

// Steps the level until its first egg exists and returns the game time of that step, or -1 if none
// comes within 300 steps. spawnAt receives the game time at which Lock_2 was first seen "ON", or
// stays -1.
double firstEggTime(LevelSession& s, double& spawnAt) {
  spawnAt = -1;
  for (int i = 0; i < 300; ++i) {
    s.step();
    Level_Controller* c = s.controller();
    // The test for a negative value keeps the first reading; later steps with the lock still on do
    // not move it.
    if (spawnAt < 0 && c->Lock_2 == "ON") spawnAt = s.engine().time().time();
    if (c->The_Egg_Clone) return s.engine().time().time();
  }
  return -1;
}

// The delay in game time equals the scale, so the wait in real time is one second either way: at
// scale 0.5 it is 0.5 s of game time, which takes 1 s to pass. The tolerance is one frame in game
// time, 0.5 / 60 s at that scale. If no egg comes, eggAt is -1 and the difference is negative,
// which fails the check.
TEST_F(LevelPlay, SpawnDelayIsTheTimeScaleInGameTime) {
  for (double scale : {1.0, 0.5}) {
    LevelSession& s = open("Level_1", oneBowlScene());
    // Each open builds a new session, so the scale has to be set again after it and before the
    // first step.
    s.engine().time().setTimeScale(scale);
    double spawnAt = 0;
    const double eggAt = firstEggTime(s, spawnAt);
    ASSERT_GT(spawnAt, 0) << scale;
    // Invoked delays are checked once a frame: within one frame of game time.
    EXPECT_NEAR(eggAt - spawnAt, scale, scale / 60 + 1e-6) << "time scale " << scale;
  }
}

TEST_F(LevelPlay, TimerTextCountsDownInRealSeconds) {
  LevelSession& s = open("Level_1", oneBowlScene());
  // Set before the first step, so that the level starts its clock from 3 minutes. The text does
  // not pad the seconds, hence "3 : 0".
  Data_Vault::playerData.levelDetails[0].matchTime = "3";
  s.step();
  Game_Manager* gm = Game_Manager::existing();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->_Timer_Manager._timerText, "3 : 0");
  s.run(60);
  EXPECT_EQ(gm->_Timer_Manager._timerText, "2 : 59");
}

TEST_F(LevelPlay, ClockStandsStillWhileADialogIsOpenOrAnEggIsCleared) {
  LevelSession& s = open("Level_1", oneBowlScene());
  s.run(5);
  Level_Controller* c = s.controller();
  Game_Manager* gm = Game_Manager::existing();
  // A plain object serves as the dialog: the clock looks at the manager's list, not at what the
  // object is.
  engine::SceneObject& dialog = s.engine().world().createObject("Some_Dialog");
  gm->Add_To_Active_Dialogs(dialog, 1);
  const auto before = c->RemainingMatchTime;
  s.run(180);
  EXPECT_EQ(c->RemainingMatchTime, before) << "dialog open";
  gm->Reset_Active_Dialogs();
  // Slightly more than two seconds, enough for a wait already under way to end and for the clock
  // to count at least once.
  s.run(125);
  EXPECT_LT(c->RemainingMatchTime, before);
  const auto running = c->RemainingMatchTime;
  s.run(60);  // lets the one-second wait under way run out
  gm->setIsReadyToSpawnAnEgg(false);
  // Read right after spawning is forbidden, so none of the 180 steps that follow may take anything
  // off the clock.
  const auto cleared = c->RemainingMatchTime;
  s.run(180);
  EXPECT_LE(running - cleared, 2);
  EXPECT_EQ(c->RemainingMatchTime, cleared) << "egg being cleared";
}

TEST_F(LevelPlay, EggLeavingTheBoundsIsLostOnceAndRespawnsInTheActiveBowl) {
  LevelSession& s = open("Level_1", oneBowlScene());
  s.run(150);
  Level_Controller* c = s.controller();
  ASSERT_TRUE(c->The_Egg_Clone);
  ASSERT_TRUE(Level_Controller::_The_Egg_Manager.canFire());
  const int lifeBefore = c->eggsLost();
  // Far outside the level bounds, so the next step counts the egg as lost without any toss.
  c->The_Egg_Clone->transform().setPosition({30, 5, 0});
  // A second cause in the same step costs nothing more.
  s.step();
  Level_Controller::_The_Egg_Manager.Explode_Egg();
  s.run(3);
  EXPECT_EQ(c->eggsLost(), lifeBefore + 1);
  s.run(150);
  ASSERT_TRUE(c->The_Egg_Clone);
  // The first egg and its one replacement; a loss counted twice could show here as a third.
  EXPECT_EQ(c->eggsCreated(), 2);
  const engine::Vec3 bowl = c->Active_Bowl_GameObject->transform().position();
  const engine::Vec3 egg = c->The_Egg_Clone->transform().position();
  // Only the distance across is measured, since the egg rests at a different height from the
  // bowl's origin.
  EXPECT_LT(std::hypot(egg.x - bowl.x, egg.z - bowl.z), 0.6f);
}

TEST_F(LevelPlay, TossIsOneStepOf5500AndTheNextBowlTakesOverWithTheCamera) {
  LevelSession& s = open("Level_3");
  const auto taps = solution("Level_3");
  // The solution list is empty when its file cannot be read, so this guards the use of taps[0]
  // below.
  ASSERT_GE(taps.size(), 1u);
  s.setTaps(taps);
  while (s.frame() < taps[0].up) s.step();
  Level_Controller* c = s.controller();
  ASSERT_TRUE(c->The_Egg_Clone);
  EXPECT_EQ(s.activeBowlName(), "Bowl_1");
  // The force is held for one fixed step: Δv = 5500 · 0.02 / mass, less one step of gravity.
  const float mass = c->The_Egg_Clone->mass();
  float vy = 0;
  // A frame lasts 1/60 s and a fixed step 0.02 s, so some frames hold no fixed step and the force
  // may show a frame late. The loop stops at the first clear upward speed, before gravity takes
  // much of it. The tolerance of 0.35 leaves room for one more step of gravity, about 0.2.
  for (int i = 0; i < 3 && vy < 1; ++i) {
    s.step();
    vy = c->The_Egg_Clone->velocity().y;
  }
  EXPECT_NEAR(vy, 5500 * 0.02f / mass - 9.81f * 0.02f, 0.35f);
  for (int i = 0; i < 400 && s.activeBowlName() == "Bowl_1"; ++i) s.step();
  EXPECT_EQ(s.activeBowlName(), "Bowl_2");
  engine::SceneObject* bowl2 = s.engine().world().findByPath("Group/Bowls/Bowl_2");
  ASSERT_TRUE(c->PlayCamera);
  EXPECT_EQ(c->PlayCamera->CameraPoint_Transform.get(), bowl2->find("CameraPoint"));
}

TEST_F(LevelPlay, CannonLoadsTurnsWhileHeldAndFiresAlongItsBarrel) {
  LevelSession& s = open("Level_2");
  engine::SceneObject* body = s.engine().world().findByPath("Group/Bowls/Bowl_1/The_Bowl_With_Colliders");
  ASSERT_NE(body, nullptr);
  Level_Controller* c = s.controller();
  // A loaded egg is kinematic and a child of the cannon's body, which is how it turns with the
  // barrel; waiting for the egg alone would be too early.
  for (int i = 0; i < 300 && !(c->The_Egg_Clone && c->The_Egg_Clone->isKinematic()); ++i) s.step();
  ASSERT_TRUE(c->The_Egg_Clone);
  EXPECT_EQ(c->The_Egg_Clone->object().parent(), body);
  s.run(10);
  // The press is set for the coming frame, as the current one has already been stepped.
  const int down = s.frame() + 1;
  s.setTaps({{down, down + 30}});
  while (s.frame() < down + 30) s.step();
  // Read at the release, before the two steps in which the shot leaves, so it is the direction the
  // egg is fired in.
  const engine::Vec3 barrel = body->transform().up();
  // 30 frames held at 60 fps is 0.5 s at 50 degrees a second, clockwise.
  const float turned = glm::degrees(std::atan2(barrel.x, barrel.y));
  EXPECT_NEAR(turned, 25.0f, 2.0f);
  s.run(2);
  const engine::Vec3 v = c->The_Egg_Clone->velocity();
  EXPECT_FALSE(c->The_Egg_Clone->isKinematic());
  EXPECT_NEAR(glm::length(v), 7500 * 0.02f / c->The_Egg_Clone->mass(), 0.5f);
  // A cosine of 0.99 allows about 8 degrees between flight and barrel.
  EXPECT_GT(glm::dot(glm::normalize(v), barrel), 0.99f);
}

TEST_F(LevelPlay, BowlRidingAPathCarriesTheRestingEgg) {
  LevelSession& s = open("Level_3");
  Level_Controller* c = s.controller();
  s.run(150);
  ASSERT_TRUE(c->The_Egg_Clone);
  ASSERT_TRUE(Level_Controller::_The_Egg_Manager.canFire());
  engine::SceneObject* bowl = c->Active_Bowl_GameObject.get();
  const float startX = bowl->transform().position().x;
  float worst = 0;
  for (int i = 0; i < 120; ++i) {
    s.step();
    const engine::Vec3 b = bowl->transform().position(), e = c->The_Egg_Clone->transform().position();
    // Keeps the largest distance across of the whole ride, so a moment outside the bowl counts
    // even if the egg is back at the end.
    worst = std::max(worst, std::hypot(e.x - b.x, e.z - b.z));
  }
  // Shows that the bowl did travel; in a bowl standing still the check on the egg would prove
  // nothing.
  EXPECT_GT(std::abs(bowl->transform().position().x - startX), 1.0f);
  EXPECT_LT(worst, 0.6f);  // it may roll inside the bowl, never out of it
}

}  // namespace
}  // namespace zorvik_test
