// The hint fairy in level 1 as shipped: the level, the interface scene and the fairy's
// template, played headless on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "LevelFixture.h"
#include "engine/core/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/guide/FairyHelp_Controller.h"
#include "zorvik/guide/FairyUI_Controller.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

class FairyHelpTest : public LevelFixture {
 protected:
  // Level 1 with the persistent interface loaded before it, as the game has it (the session
  // loads the interface scene first).
  LevelSession& openLevelOne() {
    LevelSession& s = open("Level_1");
    s.run(2);
    return s;
  }
  FairyHelp_Controller& fairy() {
    FairyHelp_Controller* f = Game_Manager::Instance()->Controllers.FairyHelp.get();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  engine::SceneObject& part(const char* path) {
    engine::SceneObject* o =
        session_->engine().world().findByPath(std::string("GameCanvas/FairyHelp/") + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  engine::Vec2 fairyAt() {
    return part("fairyUI").getComponent<engine::ui::RectTransform>()->anchoredPosition;
  }
  // Runs whole frames until `seconds` of game time have passed since the run began.
  void runFor(double seconds) { session_->run(static_cast<int>(seconds * 60 + 0.5)); }
  // The message slide on screen, or "" (by its name).
  std::string shownSlide() {
    for (engine::SceneObject* s : part("helpMessages/Frame").children())
      if (s->activeInHierarchy()) return s->name();
    return "";
  }
};

TEST_F(FairyHelpTest, FliesInOnItsWaypointsTalksWhileTheClockWaitsAndReplays) {
  LevelSession& s = openLevelOne();
  Level_Controller& level = *s.controller();
  engine::SceneObject& icon = part("fairyHelpIcon");
  ASSERT_TRUE(icon.activeInHierarchy()) << "level 1 carries help";
  s.run(120);
  const auto clockBefore = level.RemainingMatchTime;

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    icon.getComponent<engine::ui::Button>()->press();
    s.run(1);
    EXPECT_TRUE(part("background").activeInHierarchy());
    const auto clockAtStart = level.RemainingMatchTime;
    // One frame for the state machine to turn to "Moving", 2/3 s of settling, then the
    // four legs of 1 + 0.75 + 0.75 + 1 s: the last waypoint at about 4.2 s.
    runFor(4.0);
    EXPECT_NE(fairyAt(), (engine::Vec2{0, 150}));
    runFor(0.3);
    EXPECT_EQ(fairyAt(), (engine::Vec2{0, 150}));
    // The zoom, then the first message, which waits for its tap.
    runFor(6);
    EXPECT_NEAR(part("fairyUI").transform().localScale().x, 3.0f, 1e-4);
    for (const char* slide : {"msg_01", "msg_02", "msg_03"}) {
      EXPECT_EQ(shownSlide(), slide);
      runFor(3);
      EXPECT_EQ(shownSlide(), slide) << "a message stays until it is tapped";
      part("background").getComponent<engine::ui::Button>()->press();
      runFor(1.2);
    }
    EXPECT_EQ(level.RemainingMatchTime, clockAtStart) << "the level clock waits while the fairy talks";
    // Zoom out (4.5 s), settle, the exit flight (3.25 s).
    runFor(12);
    EXPECT_FALSE(part("background").activeInHierarchy());
    EXPECT_FALSE(part("fairyUI").activeInHierarchy());
    EXPECT_NEAR(part("fairyUI").transform().localScale().x, 1.0f, 1e-4);
    EXPECT_FALSE(fairy().isRunning());
    EXPECT_TRUE(icon.activeInHierarchy());
  }
  EXPECT_EQ(s.engine().settings().getInt("1_FiaryHelpDisplayed", 0), 1);
  s.run(180);
  EXPECT_LT(level.RemainingMatchTime, clockBefore) << "the clock runs again after the help";
}

TEST_F(FairyHelpTest, ATapBeforeAMessageEndsItsWaitAsSoonAsItBegins) {
  LevelSession& s = openLevelOne();
  fairy().Activate_Help(1);
  s.run(30);
  fairy().Tap();  // during the entrance
  runFor(11);
  EXPECT_EQ(shownSlide(), "msg_02") << "the early tap answered the first message";
}

TEST_F(FairyHelpTest, ALevelWithoutMessagesSeesTheFairyComeAndGo) {
  LevelSession& s = openLevelOne();
  fairy().Activate_Help(7);
  s.run(60);
  EXPECT_TRUE(part("background").activeInHierarchy());
  runFor(30);
  EXPECT_FALSE(part("background").activeInHierarchy());
  EXPECT_EQ(s.engine().settings().getInt("7_FiaryHelpDisplayed", 0), 1);
}

TEST_F(FairyHelpTest, LevelThirtysHelpShowsItsTwoSlidesInItsPlayersLanguage) {
  LevelSession& s = openLevelOne();
  fairy().Activate_Help(30);
  runFor(10.5);
  for (const char* slide : {"msg_11", "msg_12"}) {
    ASSERT_EQ(shownSlide(), slide);
    const engine::ui::Text* text =
        part((std::string("helpMessages/Frame/") + slide).c_str()).getComponentInChildren<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text.empty());
    EXPECT_NE(text->text, "…") << "the slide's words come from the language tables";
    part("background").getComponent<engine::ui::Button>()->press();
    runFor(1.2);
  }
  EXPECT_EQ(shownSlide(), "");
  EXPECT_EQ(s.engine().settings().getInt("30_FiaryHelpDisplayed", 0), 1);
}

TEST_F(FairyHelpTest, TheLevelsFairyFluttersItsWingsMirroredAboutTheirRest) {
  LevelSession& s = openLevelOne();
  engine::SceneObject* left = s.engine().world().findByPath("Fairy/Wings/Wing_Left_Up");
  engine::SceneObject* right = s.engine().world().findByPath("Fairy/Wings/Wing_Right_Up");
  ASSERT_TRUE(left && right);
  ASSERT_TRUE(left->activeInHierarchy());
  const float leftRest = 20, rightRest = -20;  // the model's resting turns
  // A turn as the signed angle nearest zero.
  auto signedDegrees = [](float a) { return std::remainder(a, 360.0f); };
  float widest = 0;
  for (int frame = 0; frame < 20; ++frame) {
    s.run(1);
    const float l = signedDegrees(left->transform().localEulerAngles().y - leftRest);
    const float r = signedDegrees(right->transform().localEulerAngles().y - rightRest);
    EXPECT_NEAR(l, -r, 1e-2) << "the wings beat together, mirrored";
    EXPECT_LE(std::abs(l), Fairy_Controller::kFlapDegrees + 1e-3);
    widest = std::max(widest, std::abs(l));
  }
  EXPECT_GT(widest, Fairy_Controller::kFlapDegrees * 0.8f) << "a beat in 20 frames is a flutter";
}

TEST_F(FairyHelpTest, TheFairyBlinksAndItsEyesOpenWhereTheyWere) {
  LevelSession& s = openLevelOne();
  fairy().Activate_Help(1);
  s.run(2);
  auto lidAt = [&](const char* name) {
    return part((std::string("fairyUI/Figure/Head/") + name).c_str())
        .getComponent<engine::ui::RectTransform>()
        ->anchoredPosition.y;
  };
  const float upperOpen = lidAt("eyeLid_upRight"), lowerOpen = lidAt("eyeLid_downRight");
  float upperLowest = upperOpen, lowerHighest = lowerOpen;
  for (int f = 0; f < 5 * 60; ++f) {  // a blink comes within 4 s
    s.run(1);
    upperLowest = std::min(upperLowest, lidAt("eyeLid_upRight"));
    lowerHighest = std::max(lowerHighest, lidAt("eyeLid_downRight"));
  }
  EXPECT_NEAR(upperLowest, upperOpen - 7.9f, 1e-3);
  EXPECT_NEAR(lowerHighest, lowerOpen + 1.9f, 1e-3);
  s.run(60);  // past the blink under way
  for (int f = 0; f < 60 && (lidAt("eyeLid_upRight") != upperOpen); ++f) s.run(1);
  EXPECT_EQ(lidAt("eyeLid_upRight"), upperOpen);
  EXPECT_EQ(lidAt("eyeLid_downRight"), lowerOpen);
}

}  // namespace
}  // namespace zorvik_test
