// Lives: a lost egg costs one, one comes back every 15 minutes of UTC time (also across a
// closed game), never above 12; the waiting sold for diamonds; the lives dialog.
#include "EndPanelsFixture.h"
#include "engine/ui/Text.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"

namespace zorvik_test {
namespace {

using Lives = EndPanelsFixture;

playerDataClass recordWith(int lives, const std::string& start) {
  playerDataClass r;
  r.remainingLives = std::to_string(lives);
  r.livesRecoveryStartDateTime = start;
  r.livesRecoverySwitch = lives < 12 ? "1" : "0";
  return r;
}

DateTimeText::Seconds at(const std::string& text) { return *DateTimeText::parse(text); }

TEST(LivesArithmeticTest, WaitingTimesAndPricesFollowTheRecoveryStart) {
  const ConstantsClass k;
  struct Case {
    int lives;
    const char* now;
    int R, nextPrice, allPrice, due;
  } cases[] = {
      {12, "2026-01-01T10:00:00Z", 0, 1, 1, 0},       // full stock: nothing recovers
      {11, "2026-01-01T10:00:00Z", 900, 14, 14, 0},   // the instant a single life starts
      {11, "2026-01-01T10:00:01Z", 899, 14, 14, 0},   // one second later
      {10, "2026-01-01T10:05:00Z", 1500, 10, 25, 0},  // a second life lost at 10:05
      {10, "2026-01-01T10:15:00Z", 900, 14, 14, 1},   // one life due
      {11, "2026-01-01T10:14:30Z", 30, 1, 1, 0},      // never below one diamond
      {10, "2026-01-01T10:00:00Z", 1800, 1, 30, 0},   // a whole number of periods
      {0, "2026-03-01T10:00:00Z", 0, 1, 1, 12},       // far ahead: capped, all due
      {5, "2025-12-31T10:00:00Z", 6300, 1, 105, 0},   // clock before the start: no time passed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives at " + c.now);
    const playerDataClass r = recordWith(c.lives, "2026-01-01T10:00:00Z");
    const int R = LivesArithmetic::totalRecoveryTime(r, k, at(c.now));
    EXPECT_EQ(R, c.R);
    const LivesArithmetic::Prices p = LivesArithmetic::prices(R, k);
    EXPECT_EQ(p.nextLife, c.nextPrice);
    EXPECT_EQ(p.allLives, c.allPrice);
    EXPECT_EQ(std::max(0, LivesArithmetic::livesToAdd(r, k, at(c.now))), c.due);
  }
  EXPECT_EQ(LivesPanel_Controller::bigTimerText(8099), "2h 14m 59s");
  EXPECT_EQ(LivesPanel_Controller::smallTimerText(1500, 900), "10m 0s");
}

TEST(LivesArithmeticTest, ABoughtNextLifeIsAlwaysAWholeLife) {
  const ConstantsClass k;
  using Shift = LivesArithmetic::Shift;
  // Seconds to the next life, or a full period when R is a whole number of periods.
  EXPECT_EQ(LivesArithmetic::shiftSeconds(Shift::NextLife, 1500, k), 600);
  EXPECT_EQ(LivesArithmetic::shiftSeconds(Shift::NextLife, 900, k), 900);
  EXPECT_EQ(LivesArithmetic::shiftSeconds(Shift::NextLife, 1800, k), 900);
  EXPECT_EQ(LivesArithmetic::shiftSeconds(Shift::RemainingLives, 1500, k), 1500);
  EXPECT_EQ(LivesArithmetic::shiftSeconds(Shift::NextLife, 0, k), 0);
  // Applying recovery after the shift adds exactly that life and restarts the period now.
  playerDataClass r = recordWith(10, "2026-01-01T10:00:00Z");
  r.livesRecoveryStartDateTime = DateTimeText::format(at("2026-01-01T10:00:00Z") - std::chrono::seconds(900));
  LivesArithmetic::applyRecovery(r, k, at("2026-01-01T10:00:00Z"));
  EXPECT_EQ(r.remainingLives, "11");
  EXPECT_EQ(r.livesRecoveryStartDateTime, "2026-01-01T10:00:00Z");
  EXPECT_EQ(r.livesRecoverySwitch, "1");
}

TEST_F(Lives, ALostEggCostsOneLifeAndOneComesBackAfterFifteenMinutesOfUtcTime) {
  LevelSession& s = openLevel();
  LivesPanel_Controller* panel = slots().LivesPanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(lives(), 12);
  const std::string lostAt = utcNow();
  Level_Controller::_The_Egg_Manager.Destroy_Egg();
  s.step();
  EXPECT_EQ(lives(), 11);
  EXPECT_EQ(panel->lostLives_inCurrentLevel, 1);
  EXPECT_EQ(Data_Vault::playerData.livesRecoverySwitch, "1");
  EXPECT_EQ(Data_Vault::playerData.livesRecoveryStartDateTime, lostAt);
  // The countdowns come into view and tick.
  seconds(3);
  EXPECT_TRUE(panel->_isSlidedOut);
  EXPECT_EQ(panel->BigTimer_Text->text.substr(0, 6), "0h 14m");
  // A second loss keeps the running period's start.
  runUntil([&] { return s.controller()->The_Egg_Clone && !s.controller()->Just_Spawned; });
  Level_Controller::_The_Egg_Manager.Destroy_Egg();
  s.step();
  EXPECT_EQ(lives(), 10);
  EXPECT_EQ(Data_Vault::playerData.livesRecoveryStartDateTime, lostAt);
  // Fifteen minutes later one life is back within about a second.
  clock().advanceUtcSeconds(15 * 60);
  seconds(1.5);
  EXPECT_EQ(lives(), 11);
  // And never above twelve, however long the wait.
  clock().advanceUtcSeconds(24 * 3600);
  seconds(1.5);
  EXPECT_EQ(lives(), 12);
  EXPECT_EQ(Data_Vault::playerData.livesRecoverySwitch, "0");
  seconds(2);
  EXPECT_FALSE(panel->_isSlidedOut);  // the countdowns went back
}

TEST_F(Lives, LivesComeBackWhileTheGameIsClosed) {
  openLevel();
  Level_Controller::_The_Egg_Manager.Destroy_Egg();
  session_->step();
  runUntil([&] { return session_->controller()->The_Egg_Clone && !session_->controller()->Just_Spawned; });
  Level_Controller::_The_Egg_Manager.Destroy_Egg();
  session_->step();
  ASSERT_EQ(lives(), 10);
  StorageManagerClass& storage = *gm().StorageManager;
  // Closed for 20 minutes: loading the record adds the one life that fell due.
  clock().advanceUtcSeconds(20 * 60);
  session_->step();
  Data_Vault::playerData = playerDataClass{};
  auto load = storage.LoadData();
  for (int i = 0; i < 600 && !load->finished(); ++i) load->update(1.0 / 60);
  ASSERT_TRUE(load->finished());
  EXPECT_EQ(lives(), 11);
  // The five minutes beyond the whole period are not carried over.
  EXPECT_EQ(Data_Vault::playerData.livesRecoveryStartDateTime, utcNow());
}

TEST_F(Lives, BuyingTheWaitChargesThePriceAndRefusesWhenNothingRecovers) {
  openLevel();
  LivesPanel_Controller& panel = *slots().LivesPanel;
  // Full stock: nothing to buy, nothing charged.
  EXPECT_EQ(panel.buyLives(false).result, LivesPanel_Controller::Purchase::Result::NothingToBuy);
  EXPECT_EQ(diamonds(), 1000);
  // Two lives lost at the same instant: R is two whole periods.
  Data_Vault::playerData.remainingLives = "10";
  Data_Vault::playerData.livesRecoverySwitch = "1";
  Data_Vault::playerData.livesRecoveryStartDateTime = utcNow();
  auto p = panel.buyLives(false);
  EXPECT_EQ(p.result, LivesPanel_Controller::Purchase::Result::Bought);
  EXPECT_EQ(p.price, 1);
  EXPECT_EQ(diamonds(), 999);
  EXPECT_EQ(lives(), 11);  // the life paid for is there
  // All missing lives: R = 900 now, the fixed price of 14.
  p = panel.buyLives(true);
  EXPECT_EQ(p.price, 14);
  EXPECT_EQ(lives(), 12);
  EXPECT_EQ(diamonds(), 985);
  // Too few diamonds: nothing charged, the shortfall told.
  Data_Vault::playerData.remainingLives = "6";
  Data_Vault::playerData.livesRecoveryStartDateTime = utcNow();
  Data_Vault::playerData.diamonds = "20";
  p = panel.buyLives(true);
  EXPECT_EQ(p.result, LivesPanel_Controller::Purchase::Result::TooFewDiamonds);
  EXPECT_EQ(p.shortfall, 90 - 20);
  EXPECT_EQ(diamonds(), 20);
  EXPECT_EQ(lives(), 6);
}

TEST_F(Lives, TheDialogSellsTheWaitAndForgetsARememberedLevelWhenClosed) {
  openLevel();
  Lives_Dialog_Controller& dialog = *slots()._Lives_Dialog_Controller;
  const std::string offers = "GameCanvas/LivesDialog/Content/Frame/bigAnswersPanel";
  dialog.Activate();
  seconds(1);
  EXPECT_FALSE(showing(offers));  // all eggs ready
  EXPECT_EQ(dialog.msgTxt->text, "All your eggs are ready!");
  dialog.Close_Panel();
  seconds(1);
  Data_Vault::playerData.remainingLives = "10";
  Data_Vault::playerData.livesRecoverySwitch = "1";
  Data_Vault::playerData.livesRecoveryStartDateTime = utcNow();
  // Asked to start level 3 once a life is had, then closed and opened plainly.
  dialog.ActivateThenLoadLevel(3);
  seconds(1);
  EXPECT_TRUE(dialog.LoadLevelAfterwords);
  dialog.Close_Panel();
  seconds(1);
  dialog.Activate();
  seconds(1.5);
  EXPECT_FALSE(dialog.LoadLevelAfterwords);
  EXPECT_TRUE(showing(offers));
  EXPECT_EQ(dialog.msgTxt->text, "You have 10 eggs ready");
  EXPECT_EQ(dialog.diamondsCount2Txt->text, std::to_string(dialog.DiamondsCount2));
  dialog.Confirm1_Action();
  seconds(2);
  EXPECT_EQ(lives(), 11);
  EXPECT_EQ(session_->controller()->ActiveLevelNumber, 1);  // the current level goes on
  // Too few diamonds: the store-redirect panel tells how many more.
  Data_Vault::playerData.diamonds = "0";
  dialog.Activate();
  seconds(1);
  dialog.Confirm2_Action();
  seconds(1);
  RedirectToStorePanel_Controller& store = *slots().RedirectToStorePanel;
  EXPECT_TRUE(store.isOpen());
  EXPECT_EQ(store.msgTxt->text, "You need " + std::to_string(dialog.Diamonds_Count) + " more diamonds");
  EXPECT_EQ(store.Store_Option, "Store");
  EXPECT_EQ(lives(), 11);
}

}  // namespace
}  // namespace zorvik_test
