// The interface scene as shipped: it builds without a fault, registers its panels and
// its panels work from their own buttons.
#include "GameFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/level/LevelTitelPanel_Controller.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/ScorePanel_Controller.h"
#include "zorvik/level/TimerPanel_Controller.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/ActivePanelCloser_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/PopUp_Panel_Controller.h"
#include "zorvik/ui/Verifing_Panel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace zorvik_test {
namespace {

class GameCanvasSceneTest : public GameFixture {
 protected:
  // Call it after enterScene: the additive load keeps the current scene, and the name joins
  // scenes_, so the build list that a later enterScene sets still holds GameCanvas. The ASSERT
  // leaves only this helper, and the calling test runs on.
  void loadCanvas() {
    engine_->scenes().addFolder(sourceDir() + "/assets/scenes");
    scenes_.push_back("GameCanvas");
    engine_->scenes().setBuildList(scenes_);
    ASSERT_TRUE(engine_->scenes().loadScene("GameCanvas", engine::LoadSceneMode::Additive));
  }
};

TEST_F(GameCanvasSceneTest, LoadsCleanAndRegistersItsPanels) {
  // Capture starts before either scene loads, so errors logged while the canvas is being built
  // count as well as those from the 120 frames (2 s) after it.
  engine::log::startCapture();
  enterScene("World_Map");
  loadCanvas();
  engine_->runFrames(120);
  const auto entries = engine::log::stopCapture();
  for (const auto& e : entries) EXPECT_NE(e.level, engine::log::Level::Error) << e.message;
  ControllersClass& slots = manager().Controllers;
  EXPECT_TRUE(slots._toastMessages_Panel_Controller);
  EXPECT_TRUE(slots.PopupPanel);
  EXPECT_TRUE(slots.ExitGamePanel);
  EXPECT_TRUE(slots._ActivePanelCloser_Controller);
  // The HUD, the end of a level and the lives.
  EXPECT_TRUE(slots.GameCanvas);
  EXPECT_TRUE(slots.TimerPanel);
  EXPECT_TRUE(slots.LevelTitelPanel);
  EXPECT_TRUE(slots.ScorePanel);
  EXPECT_TRUE(slots.DiamondsPanel);
  EXPECT_TRUE(slots.LivesPanel);
  EXPECT_TRUE(slots.PausePanel);
  EXPECT_TRUE(slots._Winning_Panel_Controller);
  EXPECT_TRUE(slots._GameOver_Panel_Controller);
  EXPECT_TRUE(slots._Lives_Dialog_Controller);
  EXPECT_TRUE(slots._Verifing_Panel_Controller);
  EXPECT_TRUE(slots.RedirectToStorePanel);
  // Repeats the check above as an ASSERT, because the next line reads through the slot and an
  // EXPECT would let the test go on with it empty.
  ASSERT_TRUE(slots.LivesPanel);
  EXPECT_EQ(slots.LivesPanel->Lives.size(), 12u);
  EXPECT_EQ(slots._Winning_Panel_Controller->filledStars.size(), 3u);
}

TEST_F(GameCanvasSceneTest, ThePanelsSurviveALoadAndTheirButtonsWork) {
  enterScene("World_Map");
  loadCanvas();
  engine_->runFrame();
  // A single load, unlike the additive one: the panels must outlive the change of scene to be
  // found below.
  enterScene("Level_1");
  Game_Manager& m = manager();
  ASSERT_TRUE(m.Controllers.ExitGamePanel);
  engine::SceneObject* closer = world().findByPath("GameCanvas/ActivePanelCloser");
  ASSERT_NE(closer, nullptr);
  EXPECT_FALSE(closer->activeSelf()) << "no dialog open, no close button";
  // The order matters: the exit panel opens first, so the pop-up lies on top and is the one the
  // corner button must close.
  m.Controllers.ExitGamePanel->Activate();
  m.Controllers.PopupPanel->Activate("Ad not ready yet");
  engine_->runFrames(45);
  EXPECT_EQ(m.ActiveDialogsList.size(), 2u);
  // The corner button closes the top dialog, the pop-up.
  EXPECT_TRUE(closer->activeSelf());
  closer->getComponent<engine::ui::Button>()->press();
  engine_->runFrames(30);
  // ASSERT, since the next line indexes the list. The list holds each panel's Content object, not
  // the panel itself.
  ASSERT_EQ(m.ActiveDialogsList.size(), 1u);
  EXPECT_EQ(m.ActiveDialogsList[0].get(), world().findByPath("GameCanvas/ExitGamePanel/Content"));
  world()
      .findByPath("GameCanvas/ExitGamePanel/Content/Frame/yesBtn")
      ->getComponent<engine::ui::Button>()
      ->press();
  // A third of a second for the answer to take effect. The quit is only read as a request here, so
  // the engine can still be used below.
  engine_->runFrames(20);
  EXPECT_TRUE(engine_->quitRequested());
  m.Controllers._toastMessages_Panel_Controller->toastMessage("Return to Home first.");
  // No frame runs between the call and this count, so toastMessage itself must add the message.
  EXPECT_EQ(world().findByPath("GameCanvas/ToastPanel/messagesHolder")->childCount(), 1u);
}

}  // namespace
}  // namespace zorvik_test
