// The operations every dialog shares, and what a controller slot holds.
#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "zorvik/data/StorageManagerClass.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/PopUp_Panel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace zorvik_test {
namespace {

class PanelControllerTest : public GameFixture {
 protected:
  template <class T>
  T& dialog(const std::string& name, std::initializer_list<const char*> texts) {
    engine::SceneObject& panel = makePanel(name);
    for (const char* text : texts) world().createObject(text, &frame(panel)).addComponent<engine::ui::Text>();
    return panel.addComponent<T>();
  }
  bool contentActive(Panel_Controller& p) { return p.object().find("Content")->activeSelf(); }
};

TEST_F(PanelControllerTest, EveryDialogOpensAndClosesThroughTheCommonOperations) {
  enterScene("World_Map");
  struct Case {
    const char* name;
    Panel_Controller* panel;
  };
  const Case cases[] = {
      {"exit", &dialog<ExitGame_Panel_Controller>("ExitGamePanel", {"msgTxt", "yesBtnTxt", "noBtnTxt"})},
      {"pop-up", &dialog<PopUp_Panel_Controller>("PopupPanel", {"msgTxt", "okBtnTxt"})},
  };
  engine_->runFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel_Controller& p = *c.panel;
    EXPECT_FALSE(p.isOpen());
    p.open();
    engine_->runFrame();
    EXPECT_TRUE(p.isOpen()) << "opening";
    engine_->runFrames(45);
    EXPECT_TRUE(p.isOpen()) << "shown";
    ASSERT_EQ(manager().ActiveDialogsList.size(), 1u);
    EXPECT_FALSE(manager()._Timer_Manager._isMasterTimerEnabled);
    // Hiding takes the panel off the screen at once and leaves the dialog list alone.
    p.Hide();
    EXPECT_FALSE(contentActive(p));
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(manager().ActiveDialogsList.size(), 1u);
    p.UnHide();
    EXPECT_TRUE(p.isOpen());
    p.close();
    engine_->runFrame();
    EXPECT_TRUE(p.isOpen()) << "closing";
    engine_->runFrames(30);
    EXPECT_FALSE(p.isOpen()) << "closed";
    EXPECT_FALSE(contentActive(p));
    EXPECT_TRUE(manager().ActiveDialogsList.empty());
    EXPECT_TRUE(manager()._Timer_Manager._isMasterTimerEnabled);
  }
}

TEST_F(PanelControllerTest, ASlotHoldingAComponentOfAnotherClassReadsEmpty) {
  ControllersClass& slots = manager().Controllers;
  standIn(slots.ExitGamePanel, "NotTheExitPanel");
  EXPECT_FALSE(slots.ExitGamePanel);
  EXPECT_EQ(slots.ExitGamePanel.get(), nullptr);

  // The manager's storage hook tests the toast slot before it calls the panel: with a
  // stand-in there the message is dropped instead of reaching a controller that is not one.
  standIn(slots._toastMessages_Panel_Controller, "NotTheToastPanel");
  ASSERT_NE(manager().StorageManager, nullptr);
  manager().StorageManager->hook_toast("Cloud file deletion failed");

  engine::SceneObject& panel = world().createObject("ToastPanel", &canvas());
  engine::SceneObject& holder = world().createObject("messagesHolder", &panel);
  panel.addComponent<toastMessages_Panel_Controller>();
  ASSERT_TRUE(slots._toastMessages_Panel_Controller);
  manager().StorageManager->hook_toast("Cloud file deletion failed");
  EXPECT_EQ(holder.childCount(), 1u);
}

}  // namespace
}  // namespace zorvik_test
