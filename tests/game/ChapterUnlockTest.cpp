// The chapter-unlock dialog on the shipped map: which display it shows and the price, by
// the wait left on the UTC clock; the countdown on game time; paying, too few diamonds,
// the free unlock after an earlier countdown, and the balance that never goes below zero.
#include <string>
#include <vector>

#include "WorldMapFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zorvik/economy/Achievements.h"
#include "zorvik/economy/ChapterLockPanel_Controller.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"

namespace zorvik_test {
namespace {

class ChapterUnlockTest : public WorldMapFixture {
 protected:
  void TearDown() override {
    Achievements::setUnlocker({});
    WorldMapFixture::TearDown();
  }
  ChapterLockPanel_Controller& dialog() { return *manager().Controllers.ChapterLockPanel; }
  // At the moment the player was made: the waits left are exactly as the case says.
  void openDialog(int chapter) {
    clock_->setUtcNowMicros(madeAt_);
    engine_->runFrame();  // the frame's time takes the calendar from the clock
    dialog().Activate(chapter);
    engine_->runFrames(50);
  }
  std::string counter() {
    auto t = [](const ChapterLockPanel_Controller::TextHandle& h) { return h->text; };
    return t(dialog().daysTxt) + ":" + t(dialog().hoursTxt) + ":" + t(dialog().minutesTxt) + ":" +
           t(dialog().secondsTxt);
  }
  int diamonds() { return std::stoi(Data_Vault::playerData.diamonds.value_or("-1")); }
};

struct UnlockCase {
  int latest;
  int chapter;
  double daysAgo;  // first completion of the chapter's last level
  int display;
  const char* counter;
  float price;
};

TEST_F(ChapterUnlockTest, TheDisplayAndPriceFollowTheWaitOnTheUtcClock) {
  const UnlockCase cases[] = {
      {10, 1, -1, 0, "", 0},                        // level 10 not completed yet
      {11, 1, 1, 1, "1:0:0:0", 500},                // a day of the two left: 86400 / 172.8
      {11, 1, 2 - 30.0 / 86400, 1, "0:0:0:30", 1},  // 30 s left still cost one diamond
      {11, 1, 2.5, 2, "", 0},                       // the wait is over
      {21, 2, 1, 1, "3:0:0:0", 1500},               // chapter 3 waits 4 days
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.latest) + " / " + std::to_string(c.daysAgo));
    Data_Vault::playerData = {};
    makePlayer(c.latest, c.daysAgo < 0 ? 1 : c.daysAgo, c.chapter);
    if (c.daysAgo < 0) Data_Vault::playerData.levelDetails[9].firstCompletion_dateTime = "0";
    if (!manager().Controllers.ChapterLockPanel) openMap();
    openDialog(c.chapter + 1);
    EXPECT_EQ(dialog().display(), c.display);
    for (std::size_t d = 0; d < 3; ++d)
      EXPECT_EQ(dialog().Displays[d]->activeSelf(), static_cast<int>(d) == c.display);
    if (c.display == 1) {
      EXPECT_EQ(counter(), c.counter);
    }
    EXPECT_FLOAT_EQ(dialog().diamondsCount, c.price);
    dialog().Close_Panel();
    engine_->runFrames(40);
  }
}

TEST_F(ChapterUnlockTest, TheCountdownTicksOnGameTimeToZero) {
  makePlayer(11, 2 - 3.0 / 86400);
  openMap();
  openDialog(2);
  ASSERT_EQ(dialog().display(), 1);
  engine_->runFrames(60 * 3 + 5);
  EXPECT_EQ(counter(), "0:0:0:0");
  EXPECT_FLOAT_EQ(dialog().diamondsCount, 0);
}

TEST_F(ChapterUnlockTest, PayingOnTheTappedLockOpensTheChapterEarlyAndReloadsTheMap) {
  std::vector<std::string> unlocked;
  Achievements::setUnlocker([&](const std::string& id) { unlocked.push_back(id); });
  makePlayer(11, 1);
  openMap();
  engine::SceneObject& lock = *world().findByPath("Chapter_Locks/Lock_2");
  engine::Vec3 p = carrier().transform().position();
  p.y = lock.transform().position().y;
  carrier().transform().setPosition(p);
  engine_->runFrame();
  tap(screenOf(lock.transform().position()));
  engine_->runFrames(50);
  ASSERT_EQ(dialog().display(), 1);
  EXPECT_FLOAT_EQ(dialog().diamondsCount, 500);
  world()
      .findByPath("Map_Canvas/ChapterLockPanel/Content/Frame/Displays/Display_1/unlockBtn")
      ->getComponent<engine::ui::Button>()
      ->press();
  engine_->runFrames(3);
  EXPECT_EQ(diamonds(), 500);
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedChapter.value_or(""), "2");
  EXPECT_EQ(unlocked, std::vector<std::string>{"achievement_chapter_2"});
  const auto saved = manager().StorageManager->readLocalFile();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->diamonds.value_or(""), "500");
  EXPECT_EQ(saved->latestUnlockedChapter.value_or(""), "2");
  // The map comes back with chapter 2 open and the balance shown as stored.
  for (int i = 0; i < 600 && world().findByPath("Chapter_Locks/Lock_2") &&
                  world().findByPath("Chapter_Locks/Lock_2")->activeSelf();
       ++i)
    engine_->runFrame();
  ASSERT_EQ(activeScene(), "World_Map");
  ASSERT_NE(world().findByPath("Chapter_Locks/Lock_2"), nullptr);
  EXPECT_FALSE(world().findByPath("Chapter_Locks/Lock_2")->activeSelf());
  EXPECT_EQ(manager().Controllers.DiamondsPanel->diamondsCountTxt->text, "500");
}

TEST_F(ChapterUnlockTest, TooFewDiamondsChangeNothingAndSayHowManyMore) {
  makePlayer(11, 1);
  Data_Vault::playerData.diamonds = "120";
  openMap();
  openDialog(2);
  dialog().PaidUnlock_Action();
  engine_->runFrames(3);
  EXPECT_EQ(diamonds(), 120);
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedChapter.value_or(""), "1");
  // The store-redirect panel says how many more, and offers the store's diamonds page.
  RedirectToStorePanel_Controller* redirect = manager().Controllers.RedirectToStorePanel.get();
  ASSERT_NE(redirect, nullptr);
  engine_->runFrames(45);
  EXPECT_TRUE(redirect->isOpen());
  ASSERT_TRUE(redirect->msgTxt);
  EXPECT_EQ(redirect->msgTxt->text, "You need 380 more diamonds");
  EXPECT_EQ(redirect->Store_Option, "Store");
  engine::SceneObject* toasts = world().findByPath("GameCanvas/ToastPanel/messagesHolder");
  ASSERT_NE(toasts, nullptr);
  EXPECT_EQ(toasts->childCount(), 0u);
}

TEST_F(ChapterUnlockTest, AFreeUnlockAfterAnEarlierCountdownChargesNothing) {
  makePlayer(11, 1);
  openMap();
  openDialog(2);
  ASSERT_FLOAT_EQ(dialog().diamondsCount, 500);
  dialog().Close_Panel();
  engine_->runFrames(40);
  madeAt_ += (86400LL + 60) * 1000000;  // the wait is over now
  openDialog(2);
  ASSERT_EQ(dialog().display(), 2);
  dialog().PaidUnlock_Action();
  engine_->runFrames(3);
  EXPECT_EQ(diamonds(), 1000);
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedChapter.value_or(""), "2");
}

TEST_F(ChapterUnlockTest, TheUnlockNeverTakesTheBalanceBelowZeroAndTheCastleEndsTheLocks) {
  makePlayer(50, 1, 5);
  Data_Vault::playerData.diamonds = "300";
  openMap();
  dialog().Unlock(16000);
  EXPECT_EQ(diamonds(), 0);
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedChapter.value_or(""), "6");
  EXPECT_EQ(Data_Vault::playerData.chapterLockingEnabled.value_or(""), "0");
}

TEST_F(ChapterUnlockTest, TheUnlockButtonDoesNothingWhileLevelsAreLeftToPlay) {
  makePlayer(10, 1);
  Data_Vault::playerData.levelDetails[9].firstCompletion_dateTime = "0";
  openMap();
  openDialog(2);
  ASSERT_EQ(dialog().display(), 0);
  dialog().PaidUnlock_Action();
  engine_->runFrames(3);
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedChapter.value_or(""), "1");
}

}  // namespace
}  // namespace zorvik_test
