// The flippers on the virtual clock: the catching and releasing flipper of the flipper test
// level, the catch-and-flip bowl and the older flippers on small scenes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "ContraptionScene.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/Activate_Flip_And_Catch.h"
#include "zorvik/level/Catch_And_Flip.h"
#include "zorvik/level/Detect_On_Trigger_Stay.h"
#include "zorvik/level/FlipTurn.h"
#include "zorvik/level/Flip_And_Catch.h"
#include "zorvik/level/Flip_And_Catch_V2.h"
#include "zorvik/level/Flip_And_Release.h"
#include "zorvik/level/Flip_And_Release_V2.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

nlohmann::json testLevel(const std::string& name) {
  const char* source = std::getenv("ZORVIK_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/levels/tests/" + name + ".json");
  return nlohmann::json::parse(in);
}

class Flippers : public LevelFixture {
 protected:
  engine::World& world() { return session_->engine().world(); }
  engine::SceneObject* catcher() { return world().findByPath("Group/Bowls/Bowl_2/The_Bowl_With_Colliders"); }
  engine::Quat rotationOf(const char* path) { return world().findByPath(path)->transform().rotation(); }
  bool facing(const engine::Quat& q) { return flip_turn::same(catcher()->transform().rotation(), q); }
  double now() { return session_->engine().time().time(); }
  // Steps until `done` or `seconds` of game time; the time it took.
  template <class F>
  double until(F done, double seconds) {
    const double begin = now();
    while (now() - begin < seconds && !done()) session_->step();
    return now() - begin;
  }
  std::vector<LevelTap> taps;

  void openFlipperLevel() {
    open("Level_42", testLevel("Level_42"));
    taps = solution("tests/Level_42");
  }
};

TEST_F(Flippers, CatcherTipsAtTheLaunchAndTurnsBackFastWhenItCatches) {
  openFlipperLevel();
  ASSERT_EQ(taps.size(), 2u);
  session_->setTaps({taps[0]});
  const engine::Quat upright = catcher()->transform().rotation();
  const engine::Quat down = rotationOf("Group/Bowls/Bowl_2/Catch_Down");
  session_->run(taps[0].up);  // the frame of the launch
  const double tip = until([&] { return facing(down); }, 0.5);
  EXPECT_LE(tip, 0.2 + 0.021);
  until([&] { return session_->controller()->Active_Bowl_GameObject.get() == catcher(); }, 0.5);
  ASSERT_EQ(session_->controller()->Active_Bowl_GameObject.get(), catcher()) << "the egg lands in it";
  const double back = until([&] { return facing(upright); }, 1);
  EXPECT_LE(back, 0.1 + 0.021 * 2);
  session_->run(60);
  EXPECT_TRUE(Level_Controller::_The_Egg_Manager.canFire()) << "the caught egg can be launched again";
}

TEST_F(Flippers, CatcherThatMissesWaitsHalfASecondThenTurnsBackInHalfASecond) {
  openFlipperLevel();
  // Without its landing trigger the catcher never becomes the active bowl.
  world().findByPath("Group/Bowls/Bowl_2/The_Bowl_With_Colliders/Bowl_Landing_Trigger")->setActive(false);
  session_->setTaps({taps[0]});
  const engine::Quat upright = catcher()->transform().rotation();
  const engine::Quat down = rotationOf("Group/Bowls/Bowl_2/Catch_Down");
  session_->run(taps[0].up);
  until([&] { return facing(down); }, 0.5);
  ASSERT_TRUE(facing(down));
  session_->run(27);  // 0.45 s: still waiting, facing down
  EXPECT_TRUE(facing(down));
  const double back = until([&] { return facing(upright); }, 2);
  EXPECT_NEAR(0.45 + back, 0.5 + 0.5, 0.05);
}

TEST_F(Flippers, ReleaseDropsTheEggAtTheBottomOfTheTipAndIsUprightAfterPauseAndReturn) {
  openFlipperLevel();
  session_->setTaps(taps);
  session_->run(taps[1].down - 1);
  auto* release = catcher()->getComponent<Flip_And_Release_V2>();
  ASSERT_EQ(session_->controller()->Active_Bowl_GameObject.get(), catcher());
  EXPECT_TRUE(world().findByPath("Group/Bowls/Bowl_2/The_Bowl_With_Colliders/Flip_Indicator")->activeSelf());
  engine::RigidBody* egg = session_->controller()->The_Egg_Clone.get();
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->object().parent(), catcher());
  const engine::Quat upright = catcher()->transform().rotation();
  const engine::Quat down = rotationOf("Group/Bowls/Bowl_2/Release_Down");
  session_->run(taps[1].up - taps[1].down + 1);  // the release of the tap
  ASSERT_TRUE(release->Bowl_Flipped);
  const double tip = until([&] { return facing(down); }, 1);
  EXPECT_NEAR(tip, 0.2, 0.021);
  session_->step();
  EXPECT_EQ(egg->object().parent(), nullptr) << "let go at the bottom of the tip";
  EXPECT_TRUE(egg->useGravity());
  // The tip takes 0.2 s, then 0.5 s of rest and 0.5 s back: upright 1.2 s after the tap.
  const double back = until([&] { return facing(upright); }, 2);
  EXPECT_NEAR(tip + back, 1.2, 0.05);
  EXPECT_FALSE(release->_isDoubleFlipRunning || facing(down));
}

// A catch-and-flip bowl on its own with its two markers and its activation region.
class CatchAndFlip : public LevelFixture {
 protected:
  Catch_And_Flip* flip = nullptr;
  engine::SceneObject* bowl = nullptr;
  engine::SceneObject* region = nullptr;

  void SetUp() override {
    LevelFixture::SetUp();
    open("Level_1", oneBowlScene());
    engine::World& w = session_->engine().world();
    bowl = &w.createObject("Catcher");
    bowl->transform().setPosition({8, 0, 0});
    auto& down = w.createObject("Down");
    down.transform().setEulerAngles({0, 0, 120});
    auto& up = w.createObject("Up");
    region = &w.createObject("Region");
    flip = &bowl->addComponent<Catch_And_Flip>();
    flip->facingDown_gameObject = &down;
    flip->facingUp_gameObject = &up;
    flip->flipDown_activationRegion = region;
    region->setActive(false);
    session_->run(150);  // the egg lands in bowl 1
  }
  bool at(const char* marker) {
    return flip_turn::same(bowl->transform().rotation(),
                           session_->engine().world().findByName(marker)->transform().rotation());
  }
};

TEST_F(CatchAndFlip, FlipsDownInRealTimeAndUpLiftingTheEgg) {
  EXPECT_TRUE(region->activeSelf()) << "shown at start";
  session_->engine().time().setTimeScale(0.5);  // a time slower: the turns keep real time
  flip->flipDown();
  session_->run(20);  // 0.33 s of real time
  EXPECT_FALSE(flip->flipped);
  session_->run(6);
  EXPECT_TRUE(at("Down"));
  EXPECT_TRUE(flip->flipped);
  EXPECT_FALSE(flip->bowlReady());
  EXPECT_FALSE(region->activeSelf());

  engine::RigidBody* egg = session_->controller()->The_Egg_Clone.get();
  ASSERT_NE(egg, nullptr);
  flip->flipUp();
  session_->run(3);
  EXPECT_TRUE(egg->isKinematic()) << "held passive while it turns";
  EXPECT_FALSE(Level_Controller::_The_Egg_Manager.canFire());
  session_->run(12);  // past 0.2 s of real time
  EXPECT_TRUE(at("Up"));
  EXPECT_FALSE(egg->isKinematic());
  EXPECT_TRUE(Level_Controller::_The_Egg_Manager.canFire());
  EXPECT_TRUE(flip->bowlReady());
  EXPECT_TRUE(region->activeSelf());
}

TEST_F(CatchAndFlip, AlreadyFacingUpIgnoresTheFlipUpTrigger) {
  ASSERT_TRUE(at("Up"));
  engine::RigidBody* egg = session_->controller()->The_Egg_Clone.get();
  ASSERT_NE(egg, nullptr);
  const bool kinematic = egg->isKinematic();
  flip->flipUp();
  session_->run(5);
  EXPECT_FALSE(flip->_isFlipUpRunning);
  EXPECT_EQ(egg->isKinematic(), kinematic) << "the egg is not touched";
  EXPECT_TRUE(Level_Controller::_The_Egg_Manager.canFire());
}

// The older releasing flipper on bowl 1 (the number the controller keeps without
// Set_Active_Bowl): a tap tips it by shares, drops the egg, and turns it back.
TEST_F(Flippers, OlderReleaseTipsByShareAndDisablesFiring) {
  open("Level_1", oneBowlScene());
  engine::SceneObject* b = world().findByPath("Group/Bowls/Bowl_1/The_Bowl_With_Colliders");
  // This bowl is only a flipper: its toss launcher would act on the same tap.
  b->getComponent("Fire_The_Egg_V2")->setEnabled(false);
  auto& down = world().createObject("Down");
  down.transform().setEulerAngles({0, 0, 150});
  auto* release = &b->addComponent<Flip_And_Release>();
  release->facingDown_gameObject = &down;
  session_->run(150);
  engine::RigidBody* egg = session_->controller()->The_Egg_Clone.get();
  ASSERT_NE(egg, nullptr);
  ASSERT_TRUE(Level_Controller::_The_Egg_Manager.canFire());
  session_->setTaps({{151, 154}});
  session_->run(4);
  EXPECT_FALSE(Level_Controller::_The_Egg_Manager.canFire());
  EXPECT_TRUE(release->_isDoubleFlipRunning);
  session_->run(20);  // 0.3 s of 30 % shares: nearly down, and the drop
  const float angleDown = glm::degrees(glm::angle(b->transform().rotation()));
  EXPECT_GT(angleDown, 140);
  EXPECT_EQ(egg->object().parent(), nullptr);
  session_->run(90);  // 0.3 s of rest, then 1 s of 20 % shares back
  EXPECT_LT(glm::degrees(glm::angle(b->transform().rotation())), 1);
  EXPECT_FALSE(release->_isDoubleFlipRunning);
}

// The older catching flipper on a bowl numbered 7 (as its parent's name says), watching the
// start bowl: a toss from there tips it, and it comes back after its pause, or at once when
// its number becomes the active number.
class OlderCatch : public LevelFixture {
 protected:
  engine::SceneObject* catcher = nullptr;
  Flip_And_Catch* flip = nullptr;
  Detect_On_Trigger_Stay* region = nullptr;
  engine::Quat down{1, 0, 0, 0};

  void SetUp() override {
    LevelFixture::SetUp();
    open("Level_1", oneBowlScene());
    engine::World& w = session_->engine().world();
    auto& bowl7 = w.createObject("Bowl_7");
    bowl7.transform().setPosition({6, 0, 0});
    catcher = &w.createObject("The_Bowl_With_Colliders", &bowl7);
    auto& marker = w.createObject("Down");
    marker.transform().setEulerAngles({0, 0, 120});
    down = marker.transform().rotation();
    auto& regionObject = w.createObject("Region");
    regionObject.transform().setPosition({0, 0.4f, 0});
    auto& box = regionObject.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({1.6f, 0.8f, 1.6f});
    region = &regionObject.addComponent<Detect_On_Trigger_Stay>();
    flip = &catcher->addComponent<Flip_And_Catch>();
    flip->Facing_Down_GameObject = &marker;
    flip->Activation_Region = &regionObject;
    session_->run(150);  // the egg rests in bowl 1, inside the region
  }
  bool facing(const engine::Quat& q) { return flip_turn::same(catcher->transform().rotation(), q); }
};

TEST_F(OlderCatch, TipsOnTheLaunchPausesAndTurnsBackSlowly) {
  ASSERT_TRUE(region->Value) << "the egg rests inside the region";
  EXPECT_EQ(flip->Local_Bowl_Number, 7);
  session_->setTaps({{151, 154}});
  session_->run(4);
  EXPECT_TRUE(flip->_isFullFlipStarted);
  session_->run(13);  // 0.2 s, frame by frame
  EXPECT_TRUE(facing(down));
  session_->run(27);  // within the 0.5 s pause
  EXPECT_TRUE(facing(down));
  session_->run(3 + 36 + 2);  // the rest of the pause, 0.6 s back
  EXPECT_TRUE(facing({1, 0, 0, 0}));
  EXPECT_FALSE(flip->_isFullFlipStarted);
}

TEST_F(OlderCatch, ItsNumberBecomingActiveTurnsItBackAtOnce) {
  session_->setTaps({{151, 154}});
  session_->run(20);
  ASSERT_TRUE(facing(down));
  session_->controller()->Set_Active_Bowl(catcher, 7);
  session_->run(14);  // 0.2 s back instead of the pause and the 0.6 s
  EXPECT_TRUE(facing({1, 0, 0, 0}));
  EXPECT_FALSE(flip->_isFullFlipStarted);
}

TEST_F(OlderCatch, ArmedOnlyOnceItsMovingBowlReachesTheActivator) {
  flip->setEnabled(false);
  engine::World& w = session_->engine().world();
  auto& wall = w.createObject("Wall", catcher);
  wall.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
  auto& activator = w.createObject("Activator");
  activator.transform().setPosition({12, 0, 0});
  auto& box = activator.addComponent<engine::BoxCollider>();
  box.setTrigger(true);
  box.setSize({1, 1, 1});
  auto& arm = activator.addComponent<Activate_Flip_And_Catch>();
  arm.The_Bowl = catcher;
  session_->run(3);
  EXPECT_FALSE(flip->enabled());
  catcher->parent()->transform().setPosition({12, 0, 0});  // the bowl arrives: its wall enters
  session_->run(3);
  EXPECT_TRUE(flip->enabled());
}

}  // namespace
}  // namespace zorvik_test
