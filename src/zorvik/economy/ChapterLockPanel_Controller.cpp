/*
 * Runs the dialog that opens the next chapter, working from the saved record. Activate picks one
 * of three displays: levels still to play, a running countdown with a price, or a free unlock. The
 * countdown routine refreshes diamondsCount every second, and PaidUnlock_Action compares that
 * price with the balance before it closes the panel and calls Unlock. Unlock charges the diamonds,
 * advances the chapter, saves, and then loads the map. _display and _isTimerRunning tie these
 * steps together, so each way of closing must reset both.
 */
#include "zorvik/economy/ChapterLockPanel_Controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/economy/Achievements.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/map/MapRecord.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/LoadingRequests.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

namespace {

constexpr const char* kWho = "ChapterLockPanel_Controller";

std::string keyValue(const std::string& key, const std::string& fallback) {
  Game_Manager* gm = Game_Manager::existing();
  // Without a manager or a loaded dictionary, or when the lookup throws, the English fallback
  // keeps the message readable.
  if (!gm || !gm->LocalizationManager || gm->LocalizationManager->langsDictionary.empty()) return fallback;
  try {
    return gm->LocalizationManager->GetKeyValue(key, false);
  } catch (const std::exception& e) {
    engine::log::warn("{} : \n{}", kWho, e.what());
    return fallback;
  }
}

// Seconds of waiting before the chapter after `latestUnlockedLevel` opens.
std::int64_t waitSeconds(int latestUnlockedLevel) {
  // The argument is the first level of the chapter still locked: 11 follows chapter 1, which ends
  // at level 10, and 50 follows chapter 5, which ends at 49. Any other level has no wait.
  const ConstantsClass& c = Data_Vault::constants;
  const std::string* text = nullptr;
  switch (latestUnlockedLevel) {
    case 11:
      text = &c.Chapter2UnlockTimeSpan;
      break;
    case 21:
      text = &c.Chapter3UnlockTimeSpan;
      break;
    case 31:
      text = &c.Chapter4UnlockTimeSpan;
      break;
    case 41:
      text = &c.Chapter5UnlockTimeSpan;
      break;
    case 50:
      text = &c.CastleUnlockTimeSpan;
      break;
    default:
      return 0;
  }
  std::string why;
  // A negative span is raised to 0 and an unreadable one also gives 0, so a bad constant opens the
  // chapter without a wait.
  if (auto v = map_record::parseInt(*text, &why)) return std::max(*v, 0);
  engine::log::warn("{} : \nunlock time span: {}", kWho, why);
  return 0;
}

double secondsPerDiamond() {
  try {
    const double v = std::stod(Data_Vault::constants.ChapterUnlock_CalculationReferenceValue);
    // The result is used as a divisor, so zero, negative, infinite and NaN values are refused.
    // Text that is no number makes stod throw and ends at the same fallback.
    if (v > 0 && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  engine::log::warn(
      "{} : \nChapterUnlock_CalculationReferenceValue \"{}\" is not a positive number; 172.8 used", kWho,
      Data_Vault::constants.ChapterUnlock_CalculationReferenceValue);
  return 172.8;
}

}  // namespace

void ChapterLockPanel_Controller::describe(engine::ComponentTypeBuilder<ChapterLockPanel_Controller>& type) {
  using C = ChapterLockPanel_Controller;
  type.field("Displays", &C::Displays)
      .method("PaidUnlock_Action", &C::PaidUnlock_Action)
      .method("Close_Panel", &C::Close_Panel);
}

void ChapterLockPanel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.ChapterLockPanel = this;
  engine::SceneObject* o = &object();
  daysTxt = UiTexts::find(o, "daysTxt");
  hoursTxt = UiTexts::find(o, "hoursTxt");
  minutesTxt = UiTexts::find(o, "minutesTxt");
  secondsTxt = UiTexts::find(o, "secondsTxt");
  diamondsCountTxt = UiTexts::find(o, "diamondsCountTxt");
  titleTxt = UiTexts::find(o, "titleTxt");
  display1msgTxt = UiTexts::find(o, "display1msgTxt");
  display2msgTxt = UiTexts::find(o, "display2msgTxt");
  display2msg2Txt = UiTexts::find(o, "display2msg2Txt");
  display3msgTxt = UiTexts::find(o, "display3msgTxt");
  okBtnTxt = UiTexts::find(o, "okBtnTxt");
  unlockBtnTxt = UiTexts::find(o, "unlockBtnTxt");
}

void ChapterLockPanel_Controller::start() {
  UiTexts::localize(display1msgTxt, "dKey_msgTxt_playAvailableLevelsFirst", 27);
  UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23);
  UiTexts::localize(unlockBtnTxt, "dKey_buttonTxt_unlock", 23);
  UiTexts::localize(display2msgTxt, "dKey_msgTxt_chapterWillBeAvailableIn", 27);
  UiTexts::localize(display2msg2Txt, "dKey_msgTxt_orUnlockNow", 27);
  UiTexts::localize(display3msgTxt, "dKey_msgTxt_chapterAvailable", 27);
  if (engine::SceneObject* free = object().findDescendant("unlockFreeBtnTxt"))
    UiTexts::localize(TextHandle(free->getComponent<engine::ui::Text>()), "dKey_buttonTxt_unlock", 23);
}

// Chapter 5 has nine levels and ends at 49, because level 50 stands alone after it. Every number
// outside 1 to 5 gives 50.
int ChapterLockPanel_Controller::lastLevelOfChapter(int chapter) {
  switch (chapter) {
    case 1:
      return 10;
    case 2:
      return 20;
    case 3:
      return 30;
    case 4:
      return 40;
    case 5:
      return 49;
    default:
      return 50;
  }
}

std::int64_t ChapterLockPanel_Controller::GetRemainingTimeToUnlock() const {
  const int latest = map_record::latestUnlockedLevel(kWho);
  const std::int64_t W = waitSeconds(latest);
  // The latest unlocked level already belongs to the next chapter, so the one before it is the
  // level whose first completion started the wait.
  const LevelClass* before = map_record::levelDetails(latest - 1);
  const auto R = before && before->firstCompletion_dateTime
                     ? DateTimeText::parse(*before->firstCompletion_dateTime)
                     : std::optional<DateTimeText::Seconds>();
  // With no readable completion time there is nothing to count from, and the wait is treated as
  // over.
  if (!R) return 0;
  Game_Manager* gm = Game_Manager::existing();
  const auto now = gm ? gm->CommonMethods.LiveDateTime() : DateTimeText::now();
  // With a wait of 86400 seconds and a first completion two hours ago, 79200 seconds are left. A
  // wait already over comes out negative and is raised to 0 below.
  const std::int64_t left = (*R + std::chrono::seconds(W) - now).count();
  return std::max<std::int64_t>(left, 0);
}

void ChapterLockPanel_Controller::showDisplay(int index) {
  // Remembered because PaidUnlock_Action decides by it whether an unlock is on offer. An index
  // without a matching entry in Displays hides them all.
  _display = index;
  for (std::size_t i = 0; i < Displays.size(); ++i)
    if (Displays[i]) Displays[i]->setActive(static_cast<int>(i) == index);
}

void ChapterLockPanel_Controller::Activate(int _chapterNum) {
  // The number is used for the title only; the checks below and the unlock itself take the chapter
  // and level from the saved record.
  chapterNumber = _chapterNum;
  UiTexts::fixed(
      titleTxt, keyValue("dKey_msgTxt_unlockChapter", "Unlock chapter") + " " + std::to_string(chapterNumber),
      30);
  open();
  // A completion time that is absent, empty or "0" means the level has not been completed yet.
  const LevelClass* last = map_record::levelDetails(lastLevelOfChapter(map_record::latestUnlockedChapter()));
  const bool completed = last && last->firstCompletion_dateTime && *last->firstCompletion_dateTime != "0" &&
                         !last->firstCompletion_dateTime->empty();
  if (!completed) {
    showDisplay(0);
  } else if (GetRemainingTimeToUnlock() > 0) {
    showDisplay(1);
    // The routine gets a handle instead of a bare pointer, so it can notice that the panel was
    // destroyed while it waited.
    _countdown = startRoutine(countdown(engine::ComponentHandle<ChapterLockPanel_Controller>(this)));
  } else {
    // The wait is over: the unlock is free, whatever price an earlier countdown showed.
    diamondsCount = 0;
    if (diamondsCountTxt) diamondsCountTxt->text = "0";
    showDisplay(2);
  }
}

void ChapterLockPanel_Controller::showCountdown(std::int64_t T) {
  auto put = [](const TextHandle& t, std::int64_t v) {
    if (t) t->text = std::to_string(v);
  };
  // 93784 seconds are shown as 1 day, 2 hours, 3 minutes and 4 seconds; at 172.8 seconds per
  // diamond the price is 542.
  put(daysTxt, T / 86400);
  put(hoursTxt, T % 86400 / 3600);
  put(minutesTxt, T % 3600 / 60);
  put(secondsTxt, T % 60);
  // A whole number of diamonds' worth of seconds must not lose one to rounding (86400 / 172.8).
  const double worth = std::floor(static_cast<double>(T) / secondsPerDiamond() + 1e-9);
  // Any time left costs at least one diamond: 100 seconds are worth 0.58, which rounds down to 0
  // and is raised to 1. Only a finished wait is free.
  diamondsCount = T == 0 ? 0.0f : std::max(1.0f, static_cast<float>(worth));
  if (diamondsCountTxt) diamondsCountTxt->text = std::to_string(static_cast<long long>(diamondsCount));
}

engine::Routine ChapterLockPanel_Controller::countdown(
    engine::ComponentHandle<ChapterLockPanel_Controller> self) {
  ChapterLockPanel_Controller* c = self.get();
  // A second routine started while one is running ends here, so the time never counts down at
  // double speed.
  if (!c || c->_isTimerRunning) co_return;
  c->_isTimerRunning = true;
  // The clock is read once per run; after that the value drops by one for each wait.
  std::int64_t T = c->GetRemainingTimeToUnlock();
  while (true) {
    c->showCountdown(T);
    // At zero the price has just become 0 and display 1 stays up, so its unlock button now works
    // free of charge.
    if (T == 0) break;
    T -= 1;
    co_await engine::WaitSeconds{1.0};
    // The panel may have been destroyed during the wait, so the pointer is fetched again before it
    // is used.
    if (!(c = self.get())) co_return;
  }
  c->_isTimerRunning = false;
}

void ChapterLockPanel_Controller::Close_Panel() {
  stopRoutine(_countdown);
  _countdown = {};
  // A stopped routine does not reach its own reset. If the flag stayed set, the countdown of the
  // next Activate would end at once.
  _isTimerRunning = false;
  _display = -1;
  close();
}

void ChapterLockPanel_Controller::PaidUnlock_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  // Only the countdown and the "available" displays offer the unlock.
  if (_display != 1 && _display != 2) return;
  // A missing or unreadable balance counts as 0, which still allows a free unlock.
  const int diamonds = map_record::parseInt(Data_Vault::playerData.diamonds).value_or(0);
  if (diamondsCount <= static_cast<float>(diamonds)) {
    const float price = diamondsCount;
    // Closing sets _display to -1, so a second press fails the check above and cannot charge or
    // advance again.
    Close_Panel();
    Unlock(price);
    return;
  }
  // A price of 500 with a balance of 420 asks for 80 more.
  const long long shortfall = static_cast<long long>(diamondsCount) - diamonds;
  const std::string message = keyValue("dKey_msgTxt_youNeed", "You need") + " " + std::to_string(shortfall) +
                              " " + keyValue("dKey_msgTxt_moreDiamonds", "more diamonds");
  Game_Manager* gm = Game_Manager::existing();
  if (RedirectToStorePanel_Controller* store = gm ? gm->Controllers.RedirectToStorePanel.get() : nullptr)
    store->Activate("Diamonds", message);
  else
    engine::log::warn("ChapterLockPanel_Controller : \nRedirectToStorePanel is not registered: {}", message);
}

// Does not check whether the balance covers the price; the caller must. A price above the balance
// would leave 0, not a negative number.
void ChapterLockPanel_Controller::Unlock(float _diamondsCount) {
  Game_Manager* gm = Game_Manager::existing();
  playerDataClass& record = Data_Vault::playerData;
  const int diamonds = map_record::parseInt(record.diamonds).value_or(0);
  const int price = std::max(0, static_cast<int>(_diamondsCount));
  record.diamonds = std::to_string(std::max(0, diamonds - price));
  int chapter = map_record::latestUnlockedChapter() + 1;
  // After chapter 5 the value stops at 6, which stands for everything open, and chapter locking is
  // switched off in the record.
  if (chapter > 5) {
    chapter = 6;
    record.chapterLockingEnabled = "0";
  }
  record.latestUnlockedChapter = std::to_string(chapter);
  // Saved once the balance and the chapter are both updated, so the file holds the charge together
  // with what it paid for, and before the map is loaded.
  if (gm && gm->StorageManager)
    gm->StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  if (const char* id = Achievements::forChapter(chapter)) Achievements::UnlockAchievement(id);
  if (gm) {
    if (DiamondsPanel_Controller* d = gm->Controllers.DiamondsPanel.get()) d->UpdateScreens();
    LoadingRequests::loadScene("World_Map");
  }
}
