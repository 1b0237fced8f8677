// The start of play on the shipped map: a new player's whole way from a map without a
// save file through the start panel and the new-player panel into a level, and a
// returning player's Start with the welcome line and the achievements catch-up.
#include <string>
#include <vector>

#include "WorldMapFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zorvik/economy/Achievements.h"
#include "zorvik/guide/StartupGuide_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/LevelSelect_Panel_Controller.h"
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/WelcomePanel_Controller.h"

namespace zorvik_test {
namespace {

class MapStartTest : public WorldMapFixture {
 protected:
  void TearDown() override {
    Achievements::setUnlocker({});
    WorldMapFixture::TearDown();
  }
  void press(const std::string& path) {
    engine::SceneObject* o = world().findByPath(path);
    ASSERT_NE(o, nullptr) << path;
    o->getComponent<engine::ui::Button>()->press();
  }
  bool welcomeShowing() { return manager().Controllers.WelcomePanel->object().find("Content")->activeSelf(); }
};

TEST_F(MapStartTest, ANewPlayerGoesFromTheStartPanelThroughTheNewPlayerPanelIntoLevelOne) {
  openMap(false);
  ASSERT_FALSE(manager().StorageManager->IsThereAFileToLoad());
  skipIntroFilm();
  // The film gives the map back its own sky (the one its theme tints) and its interface.
  EXPECT_EQ(world().service<engine::RenderSettings>()->skybox, cam().Skybox_Material);
  EXPECT_TRUE(world().findByPath("Map_Canvas")->activeSelf());
  StartGamePanel_Controller& start = *manager().Controllers.StartGamePanel;
  EXPECT_TRUE(start.isShowing());
  EXPECT_FALSE(cam().Enable_Update);  // nothing to scroll to yet
  press("Map_Canvas/StartGamePanel/Content/startBtn");
  engine_->runFrames(30);
  NewUser_Panel_Controller_FastEntry& newUser = *manager().Controllers.NewUserPanel_FastEntry;
  EXPECT_FALSE(newUser.isOpen());  // a second after Start
  engine_->runFrames(40);
  EXPECT_TRUE(newUser.isOpen());
  EXPECT_FALSE(start.isShowing());
  engine_->runFrames(50);
  ASSERT_TRUE(newUser._Animations_Controller->isLoaded);
  const Mouse_Controller_Moving_Cam* firstMap = &cam();
  press("GameCanvas/NewUserPanel/Content/Frame/okBtn");
  // The map is loaded again, this time with a player.
  for (int i = 0; i < 600 && manager().Controllers.Mouse.get() == firstMap; ++i) engine_->runFrame();
  engine_->runFrames(5);
  ASSERT_EQ(activeScene(), "World_Map");
  // A record is made and the map comes back without its start panel.
  ASSERT_TRUE(manager().StorageManager->IsThereAFileToLoad());
  EXPECT_EQ(Data_Vault::playerData.playerName.value_or(""), "Player");
  EXPECT_FALSE(manager().Controllers.StartGamePanel->isShowing());
  ASSERT_TRUE(cam().Enable_Update);
  EXPECT_NEAR(height(), button(1).transform().position().y, 1e-3);
  engine_->runFrames(40);  // the new-player panel has closed
  // The start-up guide greets the new player; the player skips it (Back, then Yes).
  ASSERT_TRUE(manager().Controllers.StartupGuide && manager().Controllers.StartupGuide->isActive());
  input_->injectKeyPress(engine::Key::Escape);
  engine_->runFrames(50);
  press("GameCanvas/skipStartupGuide_Panel/Content/Frame/yesBtn");
  engine_->runFrames(90);
  EXPECT_FALSE(manager().Controllers.StartupGuide->isActive());
  tap(screenOf(button(1).transform().position()));
  engine_->runFrames(60);
  press("Map_Canvas/LevelSelectPanel/Content/Frame/playBtn");
  EXPECT_TRUE(waitForScene("Level_1"));
}

TEST_F(MapStartTest, AReturningPlayersStartBringsTheWelcomeLineAndTheAchievementsCatchUp) {
  std::vector<std::string> reported;
  Achievements::setUnlocker([&](const std::string& id) { reported.push_back(id); });
  makePlayer(35);  // chapter 4
  openMap(false);
  ASSERT_TRUE(manager().Controllers.StartGamePanel->isShowing());
  engine_->runFrames(70);
  EXPECT_FALSE(welcomeShowing());  // not while the start panel covers the map
  press("Map_Canvas/StartGamePanel/Content/startBtn");
  EXPECT_EQ(reported, (std::vector<std::string>{"achievement_startup_guide", "achievement_chapter_4",
                                                "achievement_chapter_3", "achievement_chapter_2"}));
  engine_->runFrames(110);
  EXPECT_FALSE(welcomeShowing());
  engine_->runFrames(15);  // two seconds after Start
  ASSERT_TRUE(welcomeShowing());
  WelcomePanel_Controller& welcome = *manager().Controllers.WelcomePanel;
  EXPECT_EQ(welcome.msgTxt->text, "Welcome back Ada");
  engine_->runFrames(60 * 3 + 40);  // it closes itself three seconds later
  EXPECT_FALSE(welcomeShowing());
  // Once a run: the map loaded again shows neither the start panel nor the welcome line.
  loadMap();
  engine_->runFrames(200);
  EXPECT_FALSE(manager().Controllers.StartGamePanel->isShowing());
  EXPECT_FALSE(welcomeShowing());
}

TEST_F(MapStartTest, TheBackKeyOnTheMapOpensTheExitPanel) {
  makePlayer(5);
  openMap();
  input_->injectKeyPress(engine::Key::Escape);
  engine_->runFrames(50);
  EXPECT_TRUE(manager().Controllers.ExitGamePanel->isOpen());
}

}  // namespace
}  // namespace zorvik_test
