// The manager's scene flow: the back key, the scene-loaded handling with and without a
// player file, the active-dialog lists, pause and quit.
#include <algorithm>

#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/TimerPanel_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"
#include "zorvik/ui/WelcomePanel_Controller.h"

namespace zorvik_test {
namespace {

// exitPanel, pausePanel and counter build the child objects before adding the controller, so the
// children exist when the controller wakes. A panel takes frames to open or close, so openPanel
// and back run them before handing control back to the test.
class GameManagerTest : public GameFixture {
 protected:
  engine::SceneObject& openPanel(const std::string& name) {
    engine::SceneObject& panel = makePanel(name);
    animations(panel).LoadPanel();
    engine_->runFrames(45);
    return panel;
  }
  ExitGame_Panel_Controller& exitPanel() {
    engine::SceneObject& panel = makePanel("ExitGamePanel");
    for (const char* name : {"msgTxt", "yesBtnTxt", "noBtnTxt"}) world().createObject(name, &frame(panel));
    return panel.addComponent<ExitGame_Panel_Controller>();
  }
  // The pause panel of a started game.
  PausePanel_Controller& pausePanel() {
    engine::SceneObject& panel = makePanel("PausePanel");
    for (const char* name : {"homeBtn", "reloadBtn", "msgTxt"}) world().createObject(name, &frame(panel));
    manager()._gameStarted = true;  // before the panel wakes, so it registers itself
    return panel.addComponent<PausePanel_Controller>();
  }
  // A HUD counter: its object with a "Content" child holding its text.
  template <class T>
  T& counter(const std::string& name, const char* text) {
    manager();  // registers itself with the manager when it wakes
    engine::SceneObject& o = world().createObject(name, &canvas());
    world().createObject(text, &world().createObject("Content", &o)).addComponent<engine::ui::Text>();
    return o.addComponent<T>();
  }
  // Reads the flag of Content itself, whatever its parents' state. The result of find is used
  // unchecked, so Content has to exist.
  static bool contentShows(const engine::Component& c) { return c.object().find("Content")->activeSelf(); }
  void back() {
    pressKey(engine::Key::Escape);
    engine_->runFrames(50);  // long enough for any open or close to finish
  }
};

TEST_F(GameManagerTest, InstanceIsBuiltFromItsTemplateOnceAndSurvivesLoads) {
  Game_Manager* m = Game_Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->object().name(), "Game_Manager");
  EXPECT_TRUE(m->FileLoaded);
  EXPECT_EQ(m->focusOutlinerPrefab.name, "focusOutliner");
  enterScene("World_Map");
  enterScene("Level_1");
  EXPECT_EQ(Game_Manager::Instance(), m);
  int managers = 0;
  for (engine::SceneObject* root : world().roots()) managers += root->getComponent<Game_Manager>() != nullptr;
  EXPECT_EQ(managers, 1);
}

TEST_F(GameManagerTest, BackWithTwoPanelsClosesOnlyTheTopAndKeepsTheMasterClockStopped) {
  enterScene("World_Map");
  engine::SceneObject& lower = openPanel("Lower");
  engine::SceneObject& upper = openPanel("Upper");
  back();
  EXPECT_FALSE(animations(upper).isLoaded);
  EXPECT_TRUE(animations(lower).isLoaded);
  ASSERT_EQ(manager().ActiveDialogsList.size(), 1u);
  EXPECT_EQ(manager().ActiveDialogsList[0].get(), lower.find("Content"));
  // The lower panel is still open, so the master timer must stay off; it comes back on when the
  // list empties, as the next test shows.
  EXPECT_FALSE(manager()._Timer_Manager._isMasterTimerEnabled);
}

TEST_F(GameManagerTest, BackWithOnePanelClosesItAndRestartsTheMasterClock) {
  enterScene("Level_2");
  engine::SceneObject& panel = openPanel("Only");
  back();
  EXPECT_FALSE(animations(panel).isLoaded);
  EXPECT_TRUE(manager().ActiveDialogsList.empty());
  EXPECT_TRUE(manager()._Timer_Manager._isMasterTimerEnabled);
}

// Back neither closes this panel nor is swallowed by it: the exit panel opens as well, so the list
// ends up holding both.
TEST_F(GameManagerTest, BackOverTheNewUserPanelOpensTheExitPanelAndLeavesItOpen) {
  enterScene("World_Map");
  ExitGame_Panel_Controller& exit = exitPanel();
  engine::SceneObject& newUser = makePanel("NewUserPanel");
  newUser.addComponent<NewUser_Panel_Controller_FastEntry>();
  ASSERT_TRUE(manager().Controllers.NewUserPanel_FastEntry);
  animations(newUser).LoadPanel();
  engine_->runFrames(45);
  back();
  EXPECT_TRUE(animations(newUser).isLoaded);
  EXPECT_TRUE(animations(exit.object()).isLoaded);
  EXPECT_EQ(manager().ActiveDialogsList.size(), 2u);
}

// With an empty dialog list the scene decides what back opens: the pause panel in Level_7, the
// exit panel on World_Map. Both panels exist throughout, so the checks after each opening also
// show that the other one stayed closed.
TEST_F(GameManagerTest, BackWithNoPanelOpensPauseInALevelAndExitOnTheMap) {
  PausePanel_Controller& pause = pausePanel();
  ExitGame_Panel_Controller& exit = exitPanel();
  enterScene("Level_7");
  back();
  EXPECT_TRUE(animations(pause.object()).isLoaded);
  EXPECT_FALSE(animations(exit.object()).isLoaded);
  back();  // closes the pause panel
  EXPECT_FALSE(animations(pause.object()).isLoaded);
  enterScene("World_Map");
  back();
  EXPECT_FALSE(animations(pause.object()).isLoaded);
  EXPECT_TRUE(animations(exit.object()).isLoaded);
}

TEST_F(GameManagerTest, BackDoesNothingInTheBootScenesOrWhileSigningIn) {
  engine::SceneObject& panel = makePanel("Panel");
  for (const char* scene : {"Preparation", "OBB_Downloader"}) {
    enterScene(scene);
    // Loaded after enterScene because a scene load empties the dialog list; a panel opened earlier
    // would no longer be in it when back is pressed.
    animations(panel).LoadPanel();
    engine_->runFrames(45);
    back();
    EXPECT_TRUE(animations(panel).isLoaded) << scene;
    animations(panel).UnLoadPanel();
    engine_->runFrames(30);
  }
  enterScene("World_Map");
  animations(panel).LoadPanel();
  engine_->runFrames(45);
  // Without this flag, back on World_Map would close the panel, so the flag alone holds it open
  // here.
  manager().mWaitingForAuth = true;
  back();
  EXPECT_TRUE(animations(panel).isLoaded);
}

TEST_F(GameManagerTest, ASceneLoadEmptiesBothListsAndSetsTheTimeScaleToOne) {
  enterScene("World_Map");
  openPanel("A");
  openPanel("B");
  // Moves the state away from its defaults first: scale 0.5, play timer paused, and the master
  // timer stopped by the open panels. Without this the checks for 1.0 and for running timers could
  // pass with a scene load that resets nothing.
  engine_->time().setTimeScale(0.5);
  manager()._Timer_Manager.Pause_PlayTimer();
  enterScene("Level_3");
  EXPECT_TRUE(manager().ActiveDialogsList.empty());
  EXPECT_TRUE(manager().MasterTimeScaleList.empty());
  EXPECT_DOUBLE_EQ(engine_->time().timeScale(), 1.0);
  EXPECT_TRUE(manager()._Timer_Manager._isMasterTimerEnabled);
  EXPECT_TRUE(manager()._Timer_Manager._isPlayTimerEnabled);
  EXPECT_FALSE(manager().First_Launch);
}

// One scene entry and the panel state it should leave; diamondsUpdated tells whether the load
// rewrites the balance text.
struct SceneSetupCase {
  const char* scene;
  bool playerFile;
  bool timerShows;
  bool diamondsShow;
  bool diamondsUpdated;
};

TEST_F(GameManagerTest, SceneLoadSetsUpThePanelsByPlayerFileAndScene) {
  const SceneSetupCase cases[] = {
      {"Level_5", false, false, false, false},
      {"Level_5", true, true, true, true},
      {"World_Map", true, false, true, true},
  };
  TimerPanel_Controller& timer = counter<TimerPanel_Controller>("TimerPanel", "timerTxt");
  DiamondsPanel_Controller& diamonds = counter<DiamondsPanel_Controller>("DiamondsPanel", "diamondsCountTxt");
  engine::SceneObject& welcomePanel = makePanel("WelcomePanel");
  world().createObject("msgTxt", welcomePanel.find("Content/Frame")).addComponent<engine::ui::Text>();
  welcomePanel.addComponent<WelcomePanel_Controller>();
  Data_Vault::playerData.playerName = "Ada";
  engine_->runFrame();  // the panels start (the balance shows once at start)
  for (const SceneSetupCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.playerFile ? " with file" : " without file"));
    // The file stays once written, so the case without a file has to come first in the table.
    if (c.playerFile) writePlayerFile();
    // Each Content starts in the opposite state to the expected one, so the scene load has to
    // change it: for Level_5 without a file both start visible and must be hidden.
    timer.object().find("Content")->setActive(!c.timerShows);
    diamonds.object().find("Content")->setActive(!c.diamondsShow);
    Data_Vault::playerData.diamonds = "77";
    // Emptied beforehand, so the text reads 77 only if the scene load wrote the balance, and stays
    // empty otherwise.
    diamonds.diamondsCountTxt->text = "";
    enterScene(c.scene);
    EXPECT_EQ(contentShows(timer), c.timerShows);
    EXPECT_EQ(timer._isActive, c.timerShows);
    EXPECT_EQ(contentShows(diamonds), c.diamondsShow);
    EXPECT_EQ(diamonds.diamondsCountTxt->text, c.diamondsUpdated ? "77" : "");
  }
  // A returning player on the map gets the welcome message a second later.
  EXPECT_FALSE(welcomePanel.find("Content")->activeSelf());
  // 61 frames at 60 a second are one second and one frame, just past the delay that entering
  // World_Map in the last case started.
  engine_->runFrames(61);
  EXPECT_TRUE(welcomePanel.find("Content")->activeSelf());
  EXPECT_TRUE(manager().welcomePanelActivated);
  // playerData is static and would carry the name and the balance into tests that follow in the
  // same process.
  Data_Vault::playerData = {};
}

TEST_F(GameManagerTest, RemovingADialogTakesTheTimeScaleRecordedWithIt) {
  enterScene("World_Map");
  engine::SceneObject& a = world().createObject("A");
  engine::SceneObject& b = world().createObject("B");
  engine::SceneObject& c = world().createObject("C");
  Game_Manager& m = manager();
  m.Add_To_Active_Dialogs(a, 0.5f);
  m.Add_To_Active_Dialogs(b, 1.0f);
  m.Add_To_Active_Dialogs(c, 1.0f);
  m.Remove_From_Dialogs(c, 1.0f);
  EXPECT_EQ(m.MasterTimeScaleList, (std::vector<float>{0.5f, 1.0f}));
  // Takes the first entry from both lists. Dropping the last scale instead would leave 0.5
  // recorded against b, which was added with 1.
  m.Remove_From_Dialogs(a, 0.5f);
  ASSERT_EQ(m.ActiveDialogsList.size(), 1u);
  EXPECT_EQ(m.ActiveDialogsList[0].get(), &b);
  EXPECT_EQ(m.MasterTimeScaleList, (std::vector<float>{1.0f}));
  // 1.0 is in the scale list but a is no longer a dialog; matching on the value alone would strip
  // b of its entry.
  m.Remove_From_Dialogs(a, 1.0f);  // not in the list: nothing changes
  EXPECT_EQ(m.MasterTimeScaleList.size(), 1u);
}

TEST_F(GameManagerTest, PauseOpensThePausePanelInALevelWithAPlayerFile) {
  writePlayerFile();
  PausePanel_Controller& pause = pausePanel();
  enterScene("Level_9");
  engine_->setPaused(true);
  EXPECT_TRUE(pause.isOpen());
  engine_->setPaused(false);
  engine_->runFrames(50);
  pause.Close_Panel();
  engine_->runFrames(40);
  ASSERT_FALSE(pause.isOpen());
  enterScene("Preparation");
  engine_->setPaused(true);
  EXPECT_FALSE(pause.isOpen());
}

TEST_F(GameManagerTest, ExitYesQuitsAQuarterSecondAfterTheCloseStarts) {
  enterScene("World_Map");
  ExitGame_Panel_Controller& exit = exitPanel();
  exit.Yes_Action();  // not open yet: ignored
  engine_->runFrames(20);
  EXPECT_FALSE(engine_->quitRequested());
  exit.Activate();
  engine_->runFrames(45);
  exit.Yes_Action();
  // A quarter second is 15 frames at 60 a second: 14 frames after Yes there must be no quit, after
  // 16 there must be one.
  engine_->runFrames(14);
  EXPECT_FALSE(engine_->quitRequested());
  engine_->runFrames(2);
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(GameManagerTest, ChildLookupIsDepthFirstAndLogsAMiss) {
  engine::SceneObject& root = world().createObject("Root");
  engine::SceneObject& a = world().createObject("A", &root);
  engine::SceneObject& deep = world().createObject("Target", &a);
  // A second Target directly under Root. A breadth-first search would return this one, while the
  // test expects the deeper one inside A.
  world().createObject("Target", &root);
  // Also shows that the lookup goes into inactive branches, since the expected object lies under
  // A.
  a.setActive(false);
  EXPECT_EQ(Game_Manager::getChildGameObject(&root, "Target"), &deep);
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  EXPECT_EQ(Game_Manager::getChildGameObject(&root, "Nowhere"), nullptr);
  const auto entries = engine::log::stopCapture();
  engine::log::setStderrEnabled(true);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "getChildGameObject: Can't find GameObject : Nowhere");
}

}  // namespace
}  // namespace zorvik_test
