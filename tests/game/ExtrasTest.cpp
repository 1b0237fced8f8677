// Power-ups: bundles bought for diamonds (never beyond the balance or the limit, one per
// confirmed dialog), one taken per launch from the level's menu, the time slower's half
// speed and held countdown, the path shower's visible paths.
#include <algorithm>
#include <functional>

#include "ExtrasAdsFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/economy/ExtrasManagerClass.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/Extras_Item_Controller.h"
#include "zorvik/economy/Extras_Purchase_Controller.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/economy/Store_Panel_Controller.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/PanelParts.h"

namespace zorvik_test {
namespace {

using Extras = ExtrasAdsFixture;
using Item = ExtrasManagerClass::ExtrasManItem;
using Outcome = ExtrasManagerClass::Outcome;

// Plays the power-up economy through the real panels and checks the stock and balance in memory,
// in the saved player file and on screen. Purchases go through ExtrasManager, directly or by way
// of the purchase dialog, and launches go through the level's extras menu, which takes one from
// the stock and starts a timed effect. Data_Vault::playerData is shared state, so the tests set
// the counts they depend on or compare with the count read beforehand. Effects need frames to
// begin and end, so they are awaited with a limit on the number of frames.
int timeSlowers() { return std::stoi(Data_Vault::playerData.extras.timeSlowers.value_or("-1")); }
// A missing count reads as -1, which no expected stock equals.
int pathShowers() { return std::stoi(Data_Vault::playerData.extras.pathShowers.value_or("-1")); }

TEST_F(Extras, EachBundleAddsItsCountForItsPriceAndIsSavedAtOnce) {
  openLevel();
  struct Case {
    Item item;
    bool timeSlower;
    int count, price;
  } cases[] = {
      {Item::TimeSlowers_Bundle_A, true, 2, 100},   {Item::TimeSlowers_Bundle_B, true, 5, 235},
      {Item::TimeSlowers_Bundle_C, true, 10, 450},  {Item::TimeSlowers_Bundle_D, true, 25, 1000},
      {Item::PathShowers_Bundle_A, false, 2, 100},  {Item::PathShowers_Bundle_B, false, 5, 235},
      {Item::PathShowers_Bundle_C, false, 10, 450}, {Item::PathShowers_Bundle_D, false, 25, 1000},
  };
  for (const Case& c : cases) {
    const std::string name(ExtrasManagerClass::itemName(c.item));
    SCOPED_TRACE(name);
    // Reset for each row. 1000 pays for the dearest bundle exactly, which leaves a balance of 0.
    Data_Vault::playerData.diamonds = "1000";
    // Both stocks start at 3, so a bundle credited to the wrong one shows up in the checks below.
    Data_Vault::playerData.extras.timeSlowers = "3";
    Data_Vault::playerData.extras.pathShowers = "3";
    EXPECT_EQ(gm().ExtrasManager->BuyExtras(c.item), Outcome::Done);
    EXPECT_EQ(diamonds(), 1000 - c.price);
    EXPECT_EQ(c.timeSlower ? timeSlowers() : pathShowers(), 3 + c.count);
    EXPECT_EQ(c.timeSlower ? pathShowers() : timeSlowers(), 3);
    // Read with no frame in between, so the purchase must have been written before BuyExtras
    // returned.
    const playerDataClass file = saved();
    EXPECT_EQ(file.diamonds, std::to_string(1000 - c.price));
    EXPECT_EQ(c.timeSlower ? file.extras.timeSlowers : file.extras.pathShowers, std::to_string(3 + c.count));
    // The toast needs a frame to come up.
    session_->step();
    EXPECT_TRUE(toastShown(name + " Added."));
    // The menu's and the store's stock texts follow.
    EXPECT_EQ(
        (c.timeSlower ? slots().ExtrasMenu->timeSlowersCountTxt : slots().ExtrasMenu->pathShowersCountTxt)
            ->text,
        std::to_string(3 + c.count));
    EXPECT_EQ((c.timeSlower ? slots().StorePanel->timeSlowesStoreDisplayTxt
                            : slots().StorePanel->pathShowersStoreDisplayTxt)
                  ->text,
              std::to_string(3 + c.count));
  }
}

TEST_F(Extras, ABundleBeyondTheLimitOrTheBalanceIsRefusedAndNothingChanges) {
  openLevel();
  struct Case {
    int owned;
    Item item;
    int diamonds;
    Outcome outcome;
    int ownedAfter;
  } cases[] = {
      {990, Item::TimeSlowers_Bundle_C, 1000, Outcome::OverLimit, 990},  // 1000 would pass 999
      {990, Item::TimeSlowers_Bundle_B, 1000, Outcome::Done, 995},
      {997, Item::TimeSlowers_Bundle_A, 1000, Outcome::Done, 999},       // exactly the limit
      {3, Item::TimeSlowers_Bundle_D, 999, Outcome::TooFewDiamonds, 3},  // one diamond short
      {3, Item::TimeSlowers_Bundle_A, 0, Outcome::TooFewDiamonds, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.owned) + " owned, " + std::string(ExtrasManagerClass::itemName(c.item)) +
                 ", " + std::to_string(c.diamonds) + " diamonds");
    Data_Vault::playerData.extras.timeSlowers = std::to_string(c.owned);
    Data_Vault::playerData.diamonds = std::to_string(c.diamonds);
    // Puts this row's count in the file first. A refusal need not save, and the file would then
    // still hold the previous row's count.
    gm().StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
    EXPECT_EQ(gm().ExtrasManager->BuyExtras(c.item), c.outcome);
    EXPECT_EQ(timeSlowers(), c.ownedAfter);
    EXPECT_EQ(saved().extras.timeSlowers, std::to_string(c.ownedAfter));
    // A completed purchase lowers the balance, so only refusals are compared with the starting
    // amount.
    if (c.outcome != Outcome::Done) {
      EXPECT_EQ(diamonds(), c.diamonds);
    }
    EXPECT_GE(diamonds(), 0);
    session_->step();
    if (c.outcome == Outcome::OverLimit) {
      EXPECT_TRUE(toastShown("Sorry, you can't have more than 999 TimeSlowers"));
    }
  }
}

TEST_F(Extras, ThePurchaseDialogBuysOncePerOpeningAndOpensOnlyWhenTheBalanceCoversThePrice) {
  openLevel();
  Extras_Purchase_Controller& dialog = *slots().ExtrasPurchasePanel;
  Data_Vault::playerData.diamonds = "1000";  // enough for two: only one may be bought
  Data_Vault::playerData.extras.timeSlowers = "3";
  dialog.Buy_TimeSlowers_Bundle_B();
  // Wait for the opening animation, so that the first tap meets a dialog that counts as loaded.
  ASSERT_TRUE(runUntil([&] { return PanelParts::isLoaded(dialog._Animations_Controller); }, 120));
  EXPECT_EQ(dialog.Item_Name, "Time Slowers");
  EXPECT_EQ(dialog.diamondsCountTxt->text, "235");
  EXPECT_NE(dialog.msgTxt->text.find("5 Time Slowers"), std::string::npos);
  dialog.Confirm_Action();
  // A second tap while the dialog closes (it still counts as loaded) buys nothing more.
  session_->step();
  // Without this the second tap might be turned away just because the dialog had gone, and would
  // prove nothing about buying once.
  ASSERT_TRUE(PanelParts::isLoaded(dialog._Animations_Controller));
  dialog.Confirm_Action();
  seconds(1);
  // 1000 - 235 leaves 765 and 3 + 5 makes 8; a second purchase would have given 530 and 13.
  EXPECT_EQ(diamonds(), 765);
  EXPECT_EQ(timeSlowers(), 8);
  EXPECT_FALSE(dialog.isOpen());

  // 65 diamonds cannot pay 100: no dialog, the shortfall in the store-redirect panel.
  Data_Vault::playerData.diamonds = "65";
  dialog.Buy_PathShowers_Bundle_A();
  seconds(1);
  EXPECT_FALSE(dialog.isOpen());
  RedirectToStorePanel_Controller& redirect = *slots().RedirectToStorePanel;
  EXPECT_TRUE(redirect.isOpen());
  // The shortfall: 100 - 65 = 35.
  EXPECT_NE(redirect.msgTxt->text.find("35"), std::string::npos);
  EXPECT_EQ(redirect.Store_Option, "Store");
  EXPECT_EQ(diamonds(), 65);
}

TEST_F(Extras, TheStoreShowsItsTwoPagesAndItsBundles) {
  openLevel();
  Store_Panel_Controller& store = *slots().StorePanel;
  store.Activate("PowerUps");
  seconds(1);
  EXPECT_TRUE(store.isOpen());
  const std::string frame = "GameCanvas/StorePanel/Content/Frame/";
  EXPECT_TRUE(showing(frame + "bodyPowerUps"));
  EXPECT_FALSE(showing(frame + "bodyStore"));
  EXPECT_TRUE(showing(frame + "backBtn"));
  // Index 3 carries the price of a D bundle and index 6 the count of a C bundle, which fits four
  // time slower bundles followed by four path shower ones.
  EXPECT_EQ(store.costTxt[3]->text, "1000");
  EXPECT_EQ(store.countTxt[6]->text, "x 10");
  // Switches the page of the panel that is already open, so one frame is enough and no opening is
  // awaited.
  store.Activate("Store");
  session_->step();
  EXPECT_TRUE(showing(frame + "bodyStore"));
  EXPECT_FALSE(showing(frame + "backBtn"));
  EXPECT_EQ(store.titleTxt->text, "Store");
  EXPECT_EQ(gm().ActiveDialogsList.size(), 1u);  // one entry for both pages
  store.Close_Panel();
  seconds(1);
  EXPECT_FALSE(store.isOpen());
}

TEST_F(Extras, TheTimeSlowerHalvesGameTimeAndHoldsTheLevelClockUntilItEnds) {
  LevelSession& s = openLevel();
  ExtrasMenu_Controller& menu = *slots().ExtrasMenu;
  engine::Time& time = world().time();
  seconds(2);
  // The starting stock is not set here, so the checks go by the difference.
  const int owned = timeSlowers();
  menu.Time_Slower();
  // Taken at launch, before the slow-down has begun, and saved in the same call.
  EXPECT_EQ(timeSlowers(), owned - 1);
  EXPECT_EQ(saved().extras.timeSlowers, std::to_string(owned - 1));
  // Up to 480 frames, or 8 s, for the launch to reach half speed. 0.5 has an exact binary form, so
  // == is fine.
  ASSERT_TRUE(runUntil([&] { return time.timeScale() == 0.5; }, 60 * 8));
  // While it runs: a second launch, the lives dialog and the store stay shut.
  const int showers = pathShowers();
  menu.Path_Shower();
  slots().LivesPanel->Confirm_Action();
  slots().StorePanel->Activate("Store");
  seconds(1);
  EXPECT_EQ(pathShowers(), showers);
  EXPECT_FALSE(slots()._Lives_Dialog_Controller->isOpen());
  EXPECT_FALSE(slots().StorePanel->isOpen());

  const auto clockBefore = s.controller()->RemainingMatchTime;
  // time() follows the time scale and realtimeSinceStartup() does not; over the 4 s below they
  // should advance by about 2 s and 4 s.
  const double gameBefore = time.time(), realBefore = time.realtimeSinceStartup();
  seconds(4);
  EXPECT_NEAR(time.time() - gameBefore, 0.5 * (time.realtimeSinceStartup() - realBefore), 0.05);
  // Half speed alone would still let the level clock fall; it has to stand still.
  EXPECT_EQ(s.controller()->RemainingMatchTime, clockBefore);
  engine::ui::Text& timer = *menu._TimeSlower_Controller->timerTxt;
  // Read about 5 s after half speed began. Either text is accepted because the reading may fall on
  // either side of a tick.
  EXPECT_TRUE(timer.text == "0:24" || timer.text == "0:25") << timer.text;

  // An open dialog holds the countdown (the tick under way ends first).
  slots().PausePanel->Activate();
  seconds(1);
  // Sampled a second after the pause panel opened, so the tick under way is already in it.
  const std::string held = timer.text;
  seconds(3);
  EXPECT_EQ(timer.text, held);
  slots().PausePanel->Close_Panel();
  seconds(1);

  // The 30 s limit covers the rest of the countdown, which stood at about 0:24 before the pause.
  ASSERT_TRUE(runUntil([&] { return time.timeScale() == 1; }, 60 * 30));
  EXPECT_TRUE(gm()._Timer_Manager._isPlayTimerEnabled);
  seconds(3);
  EXPECT_LT(s.controller()->RemainingMatchTime, clockBefore);
  // Normal speed comes back before the menu is free again: the controller may run on for up to 5 s
  // before its clone is gone.
  ASSERT_TRUE(runUntil([&] { return !menu._isExtrasControllerRunning; }, 60 * 5));
  EXPECT_FALSE(menu.Time_Slower_Clone);
}

TEST_F(Extras, TheLevelEndingDuringATimeSlowerBringsNormalTimeBack) {
  LevelSession& s = openLevel();
  ExtrasMenu_Controller& menu = *slots().ExtrasMenu;
  engine::Time& time = world().time();
  const int owned = timeSlowers();
  menu.Time_Slower();
  ASSERT_TRUE(runUntil([&] { return time.timeScale() == 0.5; }, 60 * 8));
  // Leaves the level in the middle of the effect, so the countdown does not get to its own end.
  slots().LoadingPanel->ReloadCurrentLevel();
  ASSERT_TRUE(runUntil([&] { return !slots().LoadingPanel->isActive(); }, 600));
  seconds(1);
  EXPECT_EQ(time.timeScale(), 1);
  EXPECT_TRUE(gm()._Timer_Manager._isPlayTimerEnabled);
  EXPECT_FALSE(menu._isExtrasControllerRunning);
  EXPECT_FALSE(menu.Time_Slower_Clone);
  EXPECT_EQ(timeSlowers(), owned - 1);  // the one launched is spent
  // Taken after the reload, since the new run of the level has a clock of its own to compare with.
  const auto clock = s.controller()->RemainingMatchTime;
  seconds(3);
  EXPECT_LT(s.controller()->RemainingMatchTime, clock);
}

TEST_F(Extras, AnInterstitialOnTheWayOutOfATimeSlowerDoesNotCarryTheHalfSpeedOn) {
  openWithAds(StandInMode::Answers);
  engine::Time& time = world().time();
  slots().ExtrasMenu->Time_Slower();
  ASSERT_TRUE(runUntil([&] { return time.timeScale() == 0.5; }, 60 * 8));
  // Moves the UTC clock on by 20 minutes without running frames, so the time slower is still
  // active when the video comes.
  clock().advanceUtcSeconds(20 * 60);
  slots().LoadingPanel->Activate("Level_1", false);
  ASSERT_TRUE(videoUp());
  // The level finishes loading under the video, which is closed afterwards. A time scale of 0.5
  // remembered from before the video and put back on closing would show in the last check.
  runUntil([&] { return !slots().LoadingPanel->isActive(); }, 600);
  ads_->overlay().press("Close");
  seconds(1);
  EXPECT_EQ(time.timeScale(), 1);
}

TEST_F(Extras, WithNoneLeftALaunchTakesNothingAndPointsToTheStore) {
  openLevel();
  Data_Vault::playerData.extras.pathShowers = "0";
  slots().ExtrasMenu->Path_Shower();
  seconds(1);
  // Still 0: a launch without stock must not take the count below zero.
  EXPECT_EQ(pathShowers(), 0);
  EXPECT_FALSE(slots().ExtrasMenu->_isExtrasControllerRunning);
  RedirectToStorePanel_Controller& redirect = *slots().RedirectToStorePanel;
  EXPECT_TRUE(redirect.isOpen());
  // Missing stock leads to the power-ups page, while missing diamonds lead to the "Store" page.
  EXPECT_EQ(redirect.Store_Option, "PowerUps");
}

TEST_F(Extras, ThePathShowerShowsThePathsWhileItRuns) {
  // The level is opened as it stands instead of through openLevel(), whose one-bowl scene is not
  // meant for paths.
  open("Level_1");
  seconds(1);
  // Borrowed pointers: the clones belong to their path components, so the level must not be
  // reloaded while they are in use.
  std::vector<engine::SceneObject*> legs;
  // A std::function, because the lambda has to call itself by name to go down through the
  // children.
  std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
    if (auto* path = o.getComponent<Ping_Bong_Path_Definition>())
      for (const auto& leg : path->PathmeshClones)
        if (leg) legs.push_back(leg.get());
    for (engine::SceneObject* c : o.children()) walk(*c);
  };
  for (engine::SceneObject* root : world().roots()) walk(*root);
  // all_of is true and any_of false for an empty list, so without this the test would pass with no
  // paths at all.
  ASSERT_FALSE(legs.empty());
  const auto anyShown = [&] {
    return std::any_of(legs.begin(), legs.end(), [](engine::SceneObject* l) { return l->activeSelf(); });
  };
  const auto allShown = [&] {
    return std::all_of(legs.begin(), legs.end(), [](engine::SceneObject* l) { return l->activeSelf(); });
  };
  EXPECT_FALSE(anyShown());
  slots().ExtrasMenu->Path_Shower();
  ASSERT_TRUE(runUntil([&] { return Level_Controller::Extras_Manager.Path_Showers._isSwitched; }, 60 * 8));
  // One frame for the legs to follow the switch, both here and when it goes off.
  session_->step();
  EXPECT_TRUE(allShown());
  // 2400 frames, or 40 s, as the upper limit for the effect to run out by itself.
  ASSERT_TRUE(runUntil([&] { return !Level_Controller::Extras_Manager.Path_Showers._isSwitched; }, 60 * 40));
  session_->step();
  EXPECT_FALSE(anyShown());
}

}  // namespace
}  // namespace zorvik_test
