// The HUD over a level: the displays' slides, the counters' texts, texts of right-to-left
// languages sized with the canvas, the verifying panel, the time-based score and the egg
// template's kinematic switch.
#include <set>

#include "EndPanelsFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/level/LevelTitelPanel_Controller.h"
#include "zorvik/level/Level_Completed.h"
#include "zorvik/level/ScorePanel_Controller.h"
#include "zorvik/level/TimerPanel_Controller.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/Verifing_Panel_Controller.h"

namespace zorvik_test {
namespace {

using Hud = EndPanelsFixture;

// The object at the path and its RectTransform are both used unchecked, so the path must name an
// interface object that exists. The position comes back by value, so a place remembered before a
// slide stays as it was while the panel moves on.
engine::Vec2 placeOf(engine::World& world, const char* path) {
  return world.findByPath(path)->getComponent<engine::ui::RectTransform>()->anchoredPosition;
}

TEST_F(Hud, TheCountersShowTheLevelItsClockAndTheScore) {
  LevelSession& s = openLevel("Level_7");
  seconds(1);
  EXPECT_EQ(slots().LevelTitelPanel->titleTxt->text, "Level 7");
  EXPECT_EQ(slots().TimerPanel->timerTxt->text, gm()._Timer_Manager._timerText);
  EXPECT_TRUE(showing("GameCanvas/HUD/TimerPanel/Content"));
  EXPECT_FALSE(showing("GameCanvas/HUD/ScorePanel/Content"));  // the map's
  // The overall score is kept as text. It has to be set before Update_Overall_Score, which brings
  // it into the label.
  Data_Vault::playerData.overallScore = "1751";
  slots().ScorePanel->Update_Overall_Score();
  EXPECT_EQ(slots().ScorePanel->scoreText->text, "Score : 1751");
  EXPECT_EQ(s.controller()->ActiveLevelNumber, 7);
}

TEST_F(Hud, DisplaysEndWhereTheFlagSaysWhateverTheOrderOfShowAndHide) {
  openLevel();
  GameCanvas_Controller& canvas = *slots().GameCanvas;
  const char* lives = "GameCanvas/HUD/LivesPanel";
  const char* pause = "GameCanvas/HUD/pauseButton";
  // Two seconds let the opening slide finish. The places read below serve as home for the whole
  // test, so the test stops here if the displays are still marked hidden.
  seconds(2);
  ASSERT_FALSE(canvas.isDisplaysHidden);
  const engine::Vec2 home = placeOf(world(), lives);
  const engine::Vec2 pauseHome = placeOf(world(), pause);
  // Hidden: the design's 150 up (doubled on our canvas), the pause button 80 left.
  canvas.HideDisplays();
  // No time passes between HideDisplays and these checks, so hiding has to move the displays at
  // once, while showing them takes a slide.
  EXPECT_EQ(placeOf(world(), lives), home + engine::Vec2(0, 300));
  EXPECT_EQ(placeOf(world(), pause), pauseHome + engine::Vec2(-160, 0));
  // A hide in the middle of the slide in stops it.
  canvas.ShowDisplays();
  seconds(1.2);
  canvas.HideDisplays();
  // If the slide in were still running, these two seconds would let it carry the panel back home
  // and the next checks would fail.
  seconds(2);
  EXPECT_TRUE(canvas.isDisplaysHidden);
  EXPECT_EQ(placeOf(world(), lives), home + engine::Vec2(0, 300));
  // Show, hide and show within the wait: in once, at home.
  canvas.ShowDisplays();
  // The four calls come with no time between them, and the last one repeats a show. The comparison
  // with home is exact, so a 300 offset applied twice or left over would be seen.
  canvas.HideDisplays();
  canvas.ShowDisplays();
  canvas.ShowDisplays();
  seconds(2);
  EXPECT_FALSE(canvas.isDisplaysHidden);
  EXPECT_EQ(placeOf(world(), lives), home);
  EXPECT_EQ(placeOf(world(), pause), pauseHome);
}

TEST_F(Hud, RightToLeftTextsComeOutALittleLargerThanTheOthersOnTheCanvas) {
  int sizes[2] = {};
  const char* languages[] = {"Hindi", "Arabic"};
  for (int i = 0; i < 2; ++i) {
    // Each language starts from a freshly opened level, so the Arabic size is not worked out from
    // a label the Hindi pass has already sized.
    openLevel();
    gm().LocalizationManager->SetMasterLanguage(languages[i]);
    ExitGame_Panel_Controller& exit = *slots().ExitGamePanel;
    exit.start();  // its texts again, in this language
    sizes[i] = exit.msgTxt->fontSize;
  }
  // The exit message's base size is 27 on the design's canvas, twice that on ours.
  EXPECT_EQ(sizes[0], 54);
  // The 5 extra points are added before the doubling: (27 + 5) * 2 is 64, where adding them
  // afterwards would give 59.
  EXPECT_EQ(sizes[1], (27 + 5) * 2);
}

TEST_F(Hud, TheVerifyingPanelWaitsWithDotsAndHoldsTheBackKey) {
  openLevel();
  Verifing_Panel_Controller& v = *slots()._Verifing_Panel_Controller;
  v.Activate("Deleting");
  seconds(1);
  EXPECT_TRUE(v.isOpen());
  EXPECT_TRUE(gm().mWaitingForAuth);
  EXPECT_TRUE(gm().ActiveDialogsList.empty());  // not a dialog of the list
  EXPECT_FALSE(gm()._Timer_Manager._isMasterTimerEnabled);
  // A set leaves out the order and the text the cycle happens to be at after the first second. Six
  // samples half a second apart are one more than the five texts expected.
  std::set<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    seen.insert(v.msgTxt->text);
    seconds(0.5);
  }
  EXPECT_EQ(seen,
            (std::set<std::string>{"Deleting", "Deleting.", "Deleting..", "Deleting...", "Deleting...."}));
  session_->input().injectKeyPress(engine::Key::Escape);
  // A panel that reacted to the key would have had this second to close.
  seconds(1);
  EXPECT_TRUE(v.isOpen());
  v.Deactivate();
  seconds(1);
  EXPECT_FALSE(v.isOpen());
  EXPECT_FALSE(gm().mWaitingForAuth);
  EXPECT_TRUE(gm()._Timer_Manager._isMasterTimerEnabled);
}

// The neighbours matter most here: 24.9 and 25 both score 250 but go from one star to two, and
// 47.1 and 50 both score 500 but go from two to three. No time left still gives one star and 30
// points.
TEST(LevelCompletedTest, TheTimeLeftGivesTheScoreBand) {
  struct Case {
    float p;
    int stars, score;
  } cases[] = {{0, 1, 30},      {2.4f, 1, 30}, {10, 1, 100},     {21.1f, 1, 250},
               {24.9f, 1, 250}, {25, 2, 250},  {40, 2, 400},     {47.1f, 2, 500},
               {50, 3, 500},    {80, 3, 800},  {97.1f, 3, 1000}, {100, 3, 1000}};
  for (const Case& c : cases) {
    const Level_Completed::Band b = Level_Completed::bandFor(c.p);
    EXPECT_EQ(b.stars, c.stars) << c.p;
    EXPECT_EQ(b.score, c.score) << c.p;
  }
}

TEST_F(Hud, TheTimeBasedScoreNeverLowersTheLatestLevel) {
  LevelSession& s = openLevel("Level_3");
  // Level 9 is already open, so finishing level 3 must not write an earlier level over it.
  Data_Vault::playerData.latestUnlockedLevel = "9";
  Level_Completed& trigger = world().createObject("Trigger").addComponent<Level_Completed>();
  s.controller()->RemainingMatchTime = 90;  // of 120 s: 75 %
  trigger.UpdateScore();
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedLevel, "9");
  // The details are counted from zero, so index 2 is level 3. With 75 % of the time left the band
  // is three stars and 750 points.
  EXPECT_EQ(Data_Vault::playerData.levelDetails[2].stars, "3");
  EXPECT_EQ(Data_Vault::playerData.levelDetails[2].score, "750");
  EXPECT_NE(Data_Vault::playerData.levelDetails[2].firstCompletion_dateTime, "0");
}

TEST_F(Hud, TheEggTemplateTurnsKinematicForTheEggsBuiltAfter) {
  LevelSession& s = openLevel();
  Level_Controller& level = *s.controller();
  EXPECT_FALSE(level.The_Egg_Clone->isKinematic());
  level.Set_The_Egg_Kinematic(true);
  // The count is taken before the egg is destroyed, so the wait below can end only with an egg
  // built after the switch. The limit of 300 makes a missing egg fail the test instead of hanging
  // it.
  const int eggs = level.eggsCreated();
  Level_Controller::_The_Egg_Manager.Destroy_Egg();
  ASSERT_TRUE(runUntil([&] { return level.eggsCreated() > eggs; }, 300));
  EXPECT_TRUE(level.The_Egg_Clone->isKinematic());
}

}  // namespace
}  // namespace zorvik_test
