// The end of a level and the HUD over it: the winning panel's score bands, unlocking and
// saving, the two game-over forms, retry and home, pause, and the sounds a toss and a
// panel start.
#include <fstream>

#include "EndPanelsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "zorvik/core/SceneRequests.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/level/Fire_The_Egg_V2.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/services/SoundManagerClass.h"

namespace zorvik_test {
namespace {

// A level has to be open before any helper here is used: addWorldMap and activeScene go through
// session_, which is null until then. winning and gameOver look the panel up in slots() on every
// call and dereference it, so the slot must be filled.
class LevelEnd : public EndPanelsFixture {
 protected:
  // Adds an empty map scene next to the level, for the way home.
  void addWorldMap() {
    // The stream is a temporary, so the file is closed and complete by the end of this statement,
    // before the folder is added below.
    std::ofstream(scratch_ / "levels" / "World_Map.json") << R"({"objects":[]})";
    auto& scenes = session_->engine().scenes();
    scenes.addFolder((scratch_ / "levels").string());
    // The map is appended to the list as it stands, so the levels already in it keep their places.
    auto list = scenes.buildList();
    list.push_back("World_Map");
    scenes.setBuildList(list);
  }
  std::string activeScene() { return session_->engine().scenes().activeSceneName(); }
  Winning_Panel_Controller& winning() { return *slots()._Winning_Panel_Controller; }
  GameOver_Panel_Controller& gameOver() { return *slots()._GameOver_Panel_Controller; }
};

TEST_F(LevelEnd, ScoreAndStarsComeFromTheLivesLostAndOnlyAWinOfTheLatestLevelUnlocksOne) {
  struct Case {
    int level, latest, lost;
    // In these cases levels below 50 pay 83 points for each life lost, so 5 lost gives 1000 - 5 *
    // 83 = 585, while level 50 pays 16, so 10 lost gives 1000 - 160 = 840. A negative result
    // becomes 30: 13 lost would be -79. A small positive one stands, as with 12 lost, which leaves
    // 4. Below level 50 up to 2 lost keeps three stars and 3 or 4 keeps two; on level 50 ten lost
    // still earns three.
    int stars, score;    // what the panel shows
    // Goes up by one only when the level won is the latest one. Level 1 with latest 7 leaves 7,
    // and 50 is the ceiling, so 49 gives 50 and 50 stays at 50.
    int latestAfter;     // the latest unlocked level afterwards
    const char* status;  // the map's cue, "" when nothing was unlocked
  } cases[] = {
      {5, 5, 0, 3, 1000, 6, "Winning"},  {5, 5, 2, 3, 834, 6, "Winning"},    {5, 5, 3, 2, 751, 6, "Winning"},
      {5, 5, 4, 2, 668, 6, "Winning"},   {5, 5, 5, 1, 585, 6, "Winning"},    {5, 5, 12, 1, 4, 6, "Winning"},
      {5, 5, 13, 1, 30, 6, "Winning"},   {10, 10, 0, 3, 1000, 11, "Return"}, {1, 7, 0, 3, 1000, 7, ""},
      {49, 49, 6, 1, 502, 50, "Return"}, {50, 50, 10, 3, 840, 50, ""},       {50, 50, 11, 2, 824, 50, ""},
      {50, 50, 30, 1, 520, 50, ""},      {50, 50, 63, 1, 30, 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", latest " + std::to_string(c.latest) + ", " +
                 std::to_string(c.lost) + " lost");
    openLevel("Level_" + std::to_string(c.level));
    // The latest level and the lives lost are set after the level is open and before the score is
    // worked out, because CalculateScore takes both as its input.
    Data_Vault::playerData.latestUnlockedLevel = std::to_string(c.latest);
    slots().LivesPanel->lostLives_inCurrentLevel = c.lost;
    winning().CalculateScore();
    EXPECT_EQ(Data_Vault::tempLevel.stars, std::to_string(c.stars));
    EXPECT_EQ(Data_Vault::tempLevel.score, std::to_string(c.score));
    EXPECT_EQ(Data_Vault::playerData.latestUnlockedLevel, std::to_string(c.latestAfter));
    EXPECT_EQ(Data_Vault::tempLevel.Status.value_or(""), c.status);
    // Levels count from 1 and the stored entries from 0, so level 5 is entry 4.
    const LevelClass& entry = Data_Vault::playerData.levelDetails[static_cast<std::size_t>(c.level - 1)];
    EXPECT_EQ(entry.stars, std::to_string(c.stars));
    // The total equals this one score, so no result may carry over from the case before: the
    // second case expects 834 although the first one scored 1000 on the same level.
    EXPECT_EQ(Data_Vault::playerData.overallScore, std::to_string(c.score));
    EXPECT_NE(entry.firstCompletion_dateTime, "0");
  }
}

// The first win loses nothing and stores 3 stars and 1000. The second loses 5 lives and makes 1000
// - 415 = 585 with one star. The panel's values in tempLevel follow the new win, while the level's
// entry and the totals keep the better one and are not added up twice.
TEST_F(LevelEnd, AWorseWinKeepsTheStoredResultButShowsTheNewOne) {
  openLevel("Level_4");
  winning().CalculateScore();
  slots().LivesPanel->lostLives_inCurrentLevel = 5;
  winning().CalculateScore();
  EXPECT_EQ(Data_Vault::tempLevel.stars, "1");
  EXPECT_EQ(Data_Vault::tempLevel.score, "585");
  EXPECT_EQ(Data_Vault::playerData.levelDetails[3].stars, "3");
  EXPECT_EQ(Data_Vault::playerData.levelDetails[3].score, "1000");
  EXPECT_EQ(Data_Vault::playerData.overallStars, "3");
  EXPECT_EQ(Data_Vault::playerData.overallScore, "1000");
}

TEST_F(LevelEnd, ReachingTheFlagOpensTheWinningPanelWithThreeStarsAndSavesTheRecord) {
  LevelSession& s = open("Level_1");
  // The recorded taps play the level to its flag, so this test depends on the solution file
  // matching the level. Without the file the list of taps is empty and the wait for the win fails.
  s.setTaps(solution("Level_1"));
  ASSERT_TRUE(runUntil([&] { return s.won(); }, 1500));
  EXPECT_TRUE(s.controller()->Won_Flag);
  seconds(3.5);  // stars, score, answers
  Winning_Panel_Controller& panel = winning();
  ASSERT_EQ(panel.filledStars.size(), 3u);
  for (const auto& star : panel.filledStars) EXPECT_FLOAT_EQ(star->fillAmount, 1);
  EXPECT_EQ(panel.scoreTxt->text, "Score : 1000");
  EXPECT_TRUE(showing("GameCanvas/WinningPanel/Content/Frame/answersPanel"));
  EXPECT_FALSE(showing("GameCanvas/WinningPanel/Content/Frame/freeDiamondsPanel"));
  EXPECT_FALSE(gm()._Timer_Manager._isPlayTimerEnabled);
  EXPECT_EQ(lives(), 12);  // the egg that won rolls on, but costs nothing
  // The record on disk has the win.
  playerDataClass saved = *gm().StorageManager->readLocalFile();
  EXPECT_EQ(saved.latestUnlockedLevel, "2");
  EXPECT_EQ(saved.levelDetails[0].stars, "3");
  EXPECT_EQ(saved.overallScore, "1000");
  // Replay starts the level afresh; home goes to the map.
  addWorldMap();
  // The handle turns false once the old controller is destroyed. Asking for s.controller() alone
  // would succeed at once with the level just won, so the wait below needs both conditions.
  engine::ComponentHandle<Level_Controller> won(s.controller());
  panel.Reload_Action();
  ASSERT_TRUE(runUntil([&] { return !won && s.controller(); }, 300));  // the old level went
  EXPECT_FALSE(s.controller()->Won_Flag);
  // The panel reference was taken before the reload and is used after it, so the panel has to
  // outlive the level's scene.
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(slots().LivesPanel->lostLives_inCurrentLevel, 0);
}

TEST_F(LevelEnd, TheClockReachingZeroOpensTheNoMoreTimeFormAndRetryStartsAgain) {
  LevelSession& s = openLevel();
  // Shortens the wait: the clock runs out from 2 instead of from the level's full time.
  s.controller()->RemainingMatchTime = 2;
  ASSERT_TRUE(runUntil([&] { return gameOver().isOpen(); }, 400));
  seconds(1);
  EXPECT_EQ(gameOver().mode(), GameOver_Panel_Controller::Mode::NoMoreTime);
  EXPECT_EQ(gameOver().msgTxt->text, "Time's up!");
  const std::string frame = "GameCanvas/GameOverPanel/Content/Frame/";
  EXPECT_TRUE(showing(frame + "reloadBtn"));
  EXPECT_TRUE(showing(frame + "homeBtn"));
  // This button belongs to the no-more-lives form. Both forms share one frame, so each test also
  // checks that the other form's buttons are hidden.
  EXPECT_FALSE(showing(frame + "bigAnswersPanel/btnA"));
  // The free time is offered; without a video service its button does not take taps.
  EXPECT_TRUE(showing(frame + "freeTimeBtnHolder/freeTimeBtn"));
  EXPECT_FALSE(gameOver().freeTimeButton->interactable);
  EXPECT_EQ(lives(), 12);  // time out costs no life
  engine::ComponentHandle<Level_Controller> timedOut(s.controller());
  gameOver().Reload_Action();
  ASSERT_TRUE(runUntil([&] { return !timedOut && s.controller(); }, 300));
  seconds(0.5);
  // The full time is 120 and half a second has passed since the reload, so at most one second may
  // be gone.
  EXPECT_GE(s.controller()->RemainingMatchTime, 2 * 60 - 1);  // a fresh clock
  EXPECT_FALSE(gameOver().isOpen());
  // Home from a second time out goes to the map.
  addWorldMap();
  s.controller()->RemainingMatchTime = 1;
  ASSERT_TRUE(runUntil([&] { return gameOver().isOpen(); }, 400));
  seconds(1);
  gameOver().Home_Action();
  EXPECT_TRUE(runUntil([&] { return activeScene() == "World_Map"; }, 300));
  // A dialog left in this list would keep the clock standing in the next level, so going home must
  // empty it.
  EXPECT_TRUE(gm().ActiveDialogsList.empty());
}

TEST_F(LevelEnd, LosingTheLastEggOpensTheNoMoreLivesFormAndABoughtLifeLetsTheLevelGoOn) {
  LevelSession& s = openLevel();
  // With one life in stock, destroying the egg brings the count to 0, which opens this form
  // instead of a respawn.
  Data_Vault::playerData.remainingLives = "1";
  Level_Controller::_The_Egg_Manager.Destroy_Egg();
  ASSERT_TRUE(runUntil([&] { return gameOver().isOpen(); }, 60));
  seconds(1.5);
  EXPECT_EQ(lives(), 0);
  EXPECT_EQ(gameOver().mode(), GameOver_Panel_Controller::Mode::NoMoreLives);
  const std::string frame = "GameCanvas/GameOverPanel/Content/Frame/";
  EXPECT_TRUE(showing(frame + "bigAnswersPanel/btnA"));
  EXPECT_FALSE(showing(frame + "reloadBtn"));
  EXPECT_EQ(gameOver().msgTxt->text, "You have 0 eggs ready");
  // The one life lost started a period of 900 s: 14 diamonds, the fixed price.
  EXPECT_EQ(gameOver().diamondsCount1Txt->text, "14");
  EXPECT_FALSE(s.controller()->The_Egg_Clone);
  // The extra wait is longer than a normal spawn takes, so a missing egg means that spawning is
  // held back and not merely late.
  seconds(2);
  EXPECT_FALSE(s.controller()->The_Egg_Clone);  // no life, no egg
  gameOver().Confirm1_Action();
  EXPECT_EQ(lives(), 1);
  EXPECT_EQ(diamonds(), 1000 - 14);
  // The purchase brings the egg back in the level under way; the level number checked next shows
  // that no other level was loaded.
  EXPECT_TRUE(runUntil([&] { return s.controller()->The_Egg_Clone.get() != nullptr; }, 300));
  EXPECT_EQ(s.controller()->ActiveLevelNumber, 1);
}

TEST_F(LevelEnd, WithNoLifeLeftALevelCannotBeOpened) {
  openLevel();
  addWorldMap();
  Data_Vault::playerData.remainingLives = "0";
  // The request is refused for want of a life: level 1 stays active, and the lives dialog opens
  // with level 2 remembered as the one to load.
  SceneRequests::playLevel(gm(), 2);
  seconds(1);
  EXPECT_EQ(session_->controller()->ActiveLevelNumber, 1);
  EXPECT_TRUE(slots()._Lives_Dialog_Controller->isOpen());
  EXPECT_EQ(slots()._Lives_Dialog_Controller->LevelToLoad, 2);
}

TEST_F(LevelEnd, TheBackKeyPausesTheClockAndTheMovingPartsUntilThePanelCloses) {
  LevelSession& s = open("Level_1");
  seconds(2);
  engine::SceneObject* bowl = world().findByPath("Group/Bowls/Bowl_2");
  ASSERT_NE(bowl, nullptr);
  s.input().injectKeyPress(engine::Key::Escape);
  seconds(1);
  PausePanel_Controller& pause = *slots().PausePanel;
  ASSERT_TRUE(pause.isOpen());
  // Activating an open panel must not enter it in the dialog list again. With a second entry, one
  // close could leave the list filled and the clock stopped.
  pause.Activate();  // the game going to the background meanwhile
  EXPECT_EQ(gm().ActiveDialogsList.size(), 1u);
  const auto clock = s.controller()->RemainingMatchTime;
  // A copy of the position, so it keeps the value from this moment while the bowl's own transform
  // may change.
  const engine::Vec3 at = bowl->transform().position();
  seconds(3);
  EXPECT_EQ(s.controller()->RemainingMatchTime, clock);
  EXPECT_EQ(bowl->transform().position(), at);
  pause.Close_Panel();
  seconds(3);
  EXPECT_LT(s.controller()->RemainingMatchTime, clock);
  EXPECT_NE(bowl->transform().position(), at);
}

TEST_F(LevelEnd, ATossAndAPanelOpenEachStartOneSource) {
  // Must come before open, which copies the flag into the session's options.
  sound_ = true;
  LevelSession& s = open("Level_1");
  Game_Manager& gm = *Game_Manager::existing();
  // Reads the manager's sources afresh on each call, because every sound checked here adds one.
  // The checks below take the last in the list as the newest.
  auto sources = [&] { return gm.object().getComponents<engine::AudioSource>(); };
  auto clipOf = [&](const engine::AudioSource* a) { return a->clip(); };
  Level_Controller* level = s.controller();
  // Waits at most 600 steps for an egg that can be fired. The spawn sound has then added its
  // source, so it falls into the count taken next and not into the toss's.
  for (int i = 0; i < 600 && !(level->The_Egg_Clone && Level_Controller::_The_Egg_Manager.canFire()); ++i)
    s.step();
  // The spawn effect sounded through its own source, with the manager's clip.
  const std::size_t before = sources().size();
  auto* launcher = level->Active_Bowl_GameObject->getComponent<Fire_The_Egg_V2>();
  ASSERT_NE(launcher, nullptr);
  launcher->toss();
  ASSERT_EQ(sources().size(), before + 1);
  EXPECT_EQ(clipOf(sources().back()), gm.SoundManager->clips.FireTheEgg_Clip);
  EXPECT_FLOAT_EQ(sources().back()->volume, 1);
  s.step();
  gm.Controllers.PausePanel->Activate();
  s.step();
  // The source of the toss is still counted here, two steps after it started, so the panel's sound
  // is the second one on top of the starting count.
  ASSERT_EQ(sources().size(), before + 2);
  EXPECT_EQ(clipOf(sources().back()), gm.SoundManager->clips.UI_Panel_In_Clip);
  EXPECT_FLOAT_EQ(sources().back()->volume, 0.5f);
}

}  // namespace
}  // namespace zorvik_test
