/*
 * Keeps the recorded stock of lives, the icons and the two countdowns in step. Losses, due lives
 * and purchases edit the record in Data_Vault where needed and then run applyRecoveryAndSave,
 * which adds what is due and saves; purchases work by moving the recovery start back first.
 * Missing lives make the timers slide out, which starts a countdown that checks the record about
 * once a second and slides them in again when no wait is left. The routines hold a handle instead
 * of a plain pointer, and boolean flags keep slides, countdowns and stock changes from
 * overlapping.
 */
#include "zorvik/economy/LivesPanel_Controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/ui/AnchoredTween.h"
#include "zorvik/ui/DesignCanvas.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace {

Game_Manager* manager() { return Game_Manager::existing(); }

// Gives an empty handle when the object is gone or has no such component, which lets awake test
// each part afterwards.
template <class T>
engine::ComponentHandle<T> firstBelow(const engine::ObjectHandle& object) {
  engine::SceneObject* o = object.get();
  return engine::ComponentHandle<T>(o ? o->getComponentInChildren<T>(true) : nullptr);
}

}  // namespace

void LivesPanel_Controller::describe(engine::ComponentTypeBuilder<LivesPanel_Controller>& type) {
  using L = LivesPanel_Controller;
  type.field("Lives", &L::Lives)
      .field("_BigTimer_YShift", &L::_BigTimer_YShift)
      .field("_SmallTimer_YShift", &L::_SmallTimer_YShift)
      .method("Lose_Life", &L::Lose_Life)
      .method("AddLives", &L::AddLives)
      .method("BuyNextLife", &L::BuyNextLife)
      .method("BuyRemainingLives", &L::BuyRemainingLives)
      .method("UpdateScreen", &L::UpdateScreen)
      .method("Confirm_Action", &L::Confirm_Action)
      .method("FadeInLatestLife", &L::FadeInLatestLife)
      .method("Hide", &L::Hide)
      .method("UnHide", &L::UnHide)
      .method("StartTimers", &L::StartTimers);
}

void LivesPanel_Controller::awake() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.LivesPanel = this;
  if (engine::SceneObject* c = Game_Manager::getChildGameObject(&object(), "Content")) _content = c->handle();
  if (engine::SceneObject* t = Game_Manager::getChildGameObject(&object(), "bigTimer"))
    bigTimer = t->handle();
  if (engine::SceneObject* t = Game_Manager::getChildGameObject(&object(), "smallTimer"))
    smallTimer = t->handle();
  BigTimer_Slider = firstBelow<engine::ui::Slider>(bigTimer);
  BigTimer_Text = firstBelow<engine::ui::Text>(bigTimer);
  SmallTimer_Slider = firstBelow<engine::ui::Slider>(smallTimer);
  SmallTimer_Text = firstBelow<engine::ui::Text>(smallTimer);
  // The chain reports the first missing part and no more. Waking goes on regardless, because the
  // countdown display checks each handle before using it.
  if (!BigTimer_Slider)
    engine::log::error("Can't find BigTimer Slider. Please check !");
  else if (!BigTimer_Text)
    engine::log::error("Can't find BigTimer Text. Please check !");
  else if (!SmallTimer_Slider)
    engine::log::error("Can't find SmallTimer Slider. Please check !");
  else if (!SmallTimer_Text)
    engine::log::error("Can't find SmallTimer Text. Please check !");
  // Clearing first makes groupOf miss the cache and look at the icon itself. An icon that is gone
  // still adds an empty handle, so positions here match those in Lives.
  _canvasGroups.clear();
  for (std::size_t i = 0; i < Lives.size(); ++i) _canvasGroups.emplace_back(groupOf(i));
  // The timers wait above their places, out of view.
  moveTimerBy(bigTimer, _BigTimer_YShift);
  moveTimerBy(smallTimer, _SmallTimer_YShift);
}

// Until a save has been loaded the stock is not judged, so neither the timers nor the
// no-more-lives form appear.
void LivesPanel_Controller::start() {
  Game_Manager* gm = manager();
  if (!gm || !gm->FileLoaded || !gm->StorageManager || !gm->StorageManager->IsThereAFileToLoad()) return;
  const int lives = Remaining_Lives();
  // The legs of a slide are relative to the current position, so sliding out twice would push the
  // timers past their places; _isSlidedOut prevents that.
  if (lives < iconCount() && !_isSlidedOut) Slide_Timers("Out");
  if (lives <= 0)
    if (GameOver_Panel_Controller* over = gm->Controllers._GameOver_Panel_Controller.get())
      over->Activate_NoMoreLives();
}

// Missing or unreadable text counts as 0 lives, which callers treat as an empty stock.
int LivesPanel_Controller::Remaining_Lives() {
  auto lives = LivesArithmetic::parseWhole(Data_Vault::playerData.remainingLives);
  return lives ? static_cast<int>(*lives) : 0;
}

// Tries the cached handle, then the icon object, and adds a group if the icon has none. The result
// is null for an index past the icons or an icon that is gone, so callers must check it.
engine::ui::CanvasGroup* LivesPanel_Controller::groupOf(std::size_t icon) {
  if (icon < _canvasGroups.size() && _canvasGroups[icon]) return _canvasGroups[icon].get();
  engine::SceneObject* o = icon < Lives.size() ? Lives[icon].get() : nullptr;
  if (!o) return nullptr;
  auto* group = o->getComponent<engine::ui::CanvasGroup>();
  return group ? group : &o->addComponent<engine::ui::CanvasGroup>();
}

// The shift adds to the present position, so repeated calls accumulate. It uses the same scale as
// slideTimers, whose outward legs cancel it: at scale 2 a shift of 25 raises the timer by 50 and
// the leg lowers it by 50.
void LivesPanel_Controller::moveTimerBy(const engine::ObjectHandle& timer, float designShift) {
  engine::SceneObject* o = timer.get();
  auto* rect = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
  if (rect) rect->anchoredPosition.y += designShift * DesignCanvas::scaleOf(*o);
}

// ---- recovery and purchases ----

void LivesPanel_Controller::applyRecoveryAndSave(Game_Manager& manager) {
  if (!manager.StorageManager) return;
  // The copy is taken from the vault, so callers must make their edits there before calling.
  // Saving comes last so that the file holds the recovered record. Without a storage manager the
  // edits stay in the vault, unrecovered and unsaved by this call.
  playerDataClass copy = manager.StorageManager->DataVaultToPlayerData();
  manager.CommonMethods.processLivesRecovery_inTempData(copy);
  manager.StorageManager->StringToDataVault(PlayerDataJson::toJson(copy));
  manager.StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
}

// Takes one life off the record, makes sure a recovery is running, saves, and then updates the
// icon and timers. The stock before the loss is kept in Available_Lives because it picks the icon
// to fade: with 5 lives that is index 4.
void LivesPanel_Controller::Lose_Life() {
  if (_isLoseLifeRunning) return;
  _isLoseLifeRunning = true;
  engine::log::info("LivesPanel_Controller : \nlosing a life..");
  Game_Manager* gm = manager();
  Available_Lives = Remaining_Lives();
  if (!gm || Available_Lives <= 0) {
    // The flag has to be cleared on this exit too, or every later loss would be ignored.
    _isLoseLifeRunning = false;
    return;
  }
  playerDataClass& record = Data_Vault::playerData;
  const std::string now = DateTimeText::format(gm->CommonMethods.LiveDateTime());
  record.remainingLives = std::to_string(Available_Lives - 1);
  ++lostLives_inCurrentLevel;
  record.latestLostLifeDateTime = now;
  // A recovery already running keeps its start; one that cannot be read starts again now.
  if (record.livesRecoverySwitch.value_or("0") == "0" ||
      !DateTimeText::parse(record.livesRecoveryStartDateTime.value_or(""))) {
    // Starting from now matters after a full stock: an old start would count the time spent full
    // as waiting and could return the life at once.
    record.livesRecoverySwitch = "1";
    record.livesRecoveryStartDateTime = now;
  }
  applyRecoveryAndSave(*gm);
  startRoutine(fade(Self(this), static_cast<std::size_t>(Available_Lives - 1), false, kFadeSeconds));
  // Read again because the recovery pass may have added lives that were already due.
  const int lives = Remaining_Lives();
  if (lives < iconCount() && !_isSlidedOut) Slide_Timers("Out");
  if (lives == 0)
    if (GameOver_Panel_Controller* over = gm->Controllers._GameOver_Panel_Controller.get();
        over && !over->isOpen())
      over->Activate_NoMoreLives();
  _isLoseLifeRunning = false;
}

// Applies whatever is due without checking first; with nothing due it still saves and redraws, so
// the countdown asks for the due number before calling.
void LivesPanel_Controller::AddLives() {
  if (_isAddLivesRunning) return;
  _isAddLivesRunning = true;
  engine::log::info("LivesPanel_Controller : \n..... adding lives.....");
  if (Game_Manager* gm = manager()) {
    applyRecoveryAndSave(*gm);
    UpdateScreen();
    if (DiamondsPanel_Controller* diamonds = gm->Controllers.DiamondsPanel.get()) diamonds->UpdateScreens();
  }
  _isAddLivesRunning = false;
}

// Makes lives fall due by pretending the wait began earlier; it adds none itself, so the caller
// must run applyRecoveryAndSave next. An unknown option shifts by 0, and an unreadable start is
// left as it is.
void LivesPanel_Controller::Shift_RecoveryStartDateTime(const std::string& _option) {
  Game_Manager* gm = manager();
  if (!gm) return;
  playerDataClass& record = Data_Vault::playerData;
  const auto start = DateTimeText::parse(record.livesRecoveryStartDateTime.value_or(""));
  if (!start) {
    engine::log::error("LivesPanel_Controller : \nthe recovery start \"{}\" cannot be read; it is not moved",
                       record.livesRecoveryStartDateTime.value_or(""));
    return;
  }
  using Shift = LivesArithmetic::Shift;
  const Shift option = _option == "NextLife"         ? Shift::NextLife
                       : _option == "RemainingLives" ? Shift::RemainingLives
                                                     : Shift::None;
  // The wait must be measured while the start is still unmoved, since the shift is derived from
  // it.
  const std::int64_t back =
      LivesArithmetic::shiftSeconds(option, gm->CommonMethods.getTotalRecoveryTime(), Data_Vault::constants);
  record.livesRecoveryStartDateTime = DateTimeText::format(*start - std::chrono::seconds(back));
}

// Takes no diamonds: buyLives has charged before calling. The start moves first, the recovery pass
// then finds the life due, and the redraw comes last so that it shows the new stock.
void LivesPanel_Controller::BuyNextLife() {
  Game_Manager* gm = manager();
  if (!gm) return;
  Shift_RecoveryStartDateTime("NextLife");
  applyRecoveryAndSave(*gm);
  if (toastMessages_Panel_Controller* toasts = gm->Controllers._toastMessages_Panel_Controller.get())
    toasts->toastMessage(UiTexts::text("dKey_msgTxt_livesAdded", true));
  if (DiamondsPanel_Controller* diamonds = gm->Controllers.DiamondsPanel.get()) diamonds->UpdateScreens();
  UpdateScreen();
}

// Works like BuyNextLife but moves the start back by the whole wait, so a single recovery pass
// finds every missing life due.
void LivesPanel_Controller::BuyRemainingLives() {
  Game_Manager* gm = manager();
  if (!gm) return;
  Shift_RecoveryStartDateTime("RemainingLives");
  applyRecoveryAndSave(*gm);
  if (toastMessages_Panel_Controller* toasts = gm->Controllers._toastMessages_Panel_Controller.get())
    toasts->toastMessage(UiTexts::text("dKey_msgTxt_livesAdded", true));
  if (DiamondsPanel_Controller* diamonds = gm->Controllers.DiamondsPanel.get()) diamonds->UpdateScreens();
  UpdateScreen();
}

void LivesPanel_Controller::grantNextLife() {
  Game_Manager* gm = manager();
  if (!gm) return;
  Shift_RecoveryStartDateTime("NextLife");
  applyRecoveryAndSave(*gm);
  UpdateScreen();
}

// Without a manager the wait is taken as 0 and both prices come out as 1.
LivesArithmetic::Prices LivesPanel_Controller::currentPrices() {
  Game_Manager* gm = manager();
  const int R = gm ? gm->CommonMethods.getTotalRecoveryTime() : 0;
  return LivesArithmetic::prices(R, Data_Vault::constants);
}

LivesPanel_Controller::Purchase LivesPanel_Controller::buyLives(bool allMissing) {
  Purchase p;
  Game_Manager* gm = manager();
  if (!gm) return p;
  // With nothing recovering there is no waiting to buy: lives already due are added free.
  if (gm->CommonMethods.getTotalRecoveryTime() <= 0) {
    engine::log::info("LivesPanel_Controller : \nno life is recovering; nothing is charged");
    // Due lives may be added here, yet the result stays NothingToBuy with price 0, because no
    // purchase took place.
    if (gm->CommonMethods.fast_get_num_of_lives_to_add() > 0) AddLives();
    return p;
  }
  // The price is worked out again at the moment of purchase, so it follows the wait as it stands
  // now and not an amount displayed earlier.
  const LivesArithmetic::Prices prices = currentPrices();
  p.price = allMissing ? prices.allLives : prices.nextLife;
  // An unreadable balance counts as 0, which is below any price, as prices are at least 1.
  const int diamonds =
      static_cast<int>(LivesArithmetic::parseWhole(Data_Vault::playerData.diamonds).value_or(0));
  if (diamonds < p.price) {
    p.result = Purchase::Result::TooFewDiamonds;
    // With a price of 23 and 20 diamonds the shortfall is 3, and the record is left untouched.
    p.shortfall = p.price - diamonds;
    return p;
  }
  // The charge goes into the vault before the lives are added, because the buying call saves the
  // record: one save then holds both the payment and the lives.
  Data_Vault::playerData.diamonds = std::to_string(diamonds - p.price);
  if (allMissing)
    BuyRemainingLives();
  else
    BuyNextLife();
  p.result = Purchase::Result::Bought;
  return p;
}

// ---- display ----

void LivesPanel_Controller::UpdateScreen() {
  // All icons are cleared first, so those of missing lives disappear and the others fade in from
  // 0.
  for (std::size_t i = 0; i < Lives.size(); ++i)
    if (engine::ui::CanvasGroup* g = groupOf(i)) g->alpha = 0;
  Available_Lives = Remaining_Lives();
  // Lives beyond the icons are not drawn: 7 lives with 5 icons fade in icons 0 to 4.
  for (int i = 0; i < std::min(Available_Lives, iconCount()); ++i)
    startRoutine(fade(Self(this), static_cast<std::size_t>(i), true, kFadeSeconds));
  if (Remaining_Lives() < iconCount() && !_isSlidedOut) Slide_Timers("Out");
}

// Expects the stock to have been raised already, since the last life counted picks the icon. The
// fade starts from the icon's present opacity, without a reset.
void LivesPanel_Controller::FadeInLatestLife() {
  const int i = Remaining_Lives() - 1;
  if (i >= 0 && i < iconCount())
    startRoutine(fade(Self(this), static_cast<std::size_t>(i), true, kFadeSeconds));
}

void LivesPanel_Controller::Hide() {
  if (engine::SceneObject* c = _content.get()) c->setActive(false);
}

void LivesPanel_Controller::UnHide() {
  if (engine::SceneObject* c = _content.get()) c->setActive(true);
}

void LivesPanel_Controller::Confirm_Action() {
  Game_Manager* gm = manager();
  if (!gm || !gm->_gameStarted) return;
  // A power-up launch holds the lives dialog back until it is over.
  if (const ExtrasMenu_Controller* menu = gm->Controllers.ExtrasMenu.get();
      menu && menu->_isExtrasControllerRunning)
    return;
  if (Lives_Dialog_Controller* dialog = gm->Controllers._Lives_Dialog_Controller.get()) dialog->Activate();
}

// For 8099 seconds: 2 hours leave 899, which is 14 minutes and 59 seconds. Hours are not turned
// into days, so 90000 gives "25h 0m 0s".
std::string LivesPanel_Controller::bigTimerText(int R) {
  R = std::max(R, 0);
  return fmt::format("{}h {}m {}s", R / 3600, R % 3600 / 60, R % 60);
}

// Shows the part of the wait that belongs to the next life: with R = 5000 and P = 1800 the
// remainder 1400 reads "23m 20s".
std::string LivesPanel_Controller::smallTimerText(int R, std::int64_t P) {
  const std::int64_t N = P > 0 ? std::max(R, 0) % P : 0;
  return fmt::format("{}m {}s", N / 60, N % 60);
}

void LivesPanel_Controller::showCountdownValues(int R) {
  const std::int64_t P = LivesArithmetic::periodSeconds(Data_Vault::constants);
  const std::int64_t N = P > 0 ? std::max(R, 0) % P : 0;
  if (BigTimer_Text) BigTimer_Text->text = bigTimerText(R);
  if (SmallTimer_Text) SmallTimer_Text->text = smallTimerText(R, P);
  // The big bar measures the wait against refilling every icon, the small one against one period.
  // With 12 icons, P = 1800 and R = 5000 they stand near 0.77 and 0.22. No icons or no period
  // gives 0 instead of a division by zero.
  const double all = static_cast<double>(P) * static_cast<double>(Lives.size());
  if (BigTimer_Slider)
    BigTimer_Slider->setValue(all > 0 ? static_cast<float>(std::clamp(1 - R / all, 0.0, 1.0)) : 0, false);
  if (SmallTimer_Slider)
    SmallTimer_Slider->setValue(
        P > 0 ? static_cast<float>(std::clamp(1 - static_cast<double>(N) / static_cast<double>(P), 0.0, 1.0))
              : 0,
        false);
}

// ---- routines ----

engine::Routine LivesPanel_Controller::fade(Self self, std::size_t icon, bool in, double seconds) {
  // Moves the opacity in a straight line from its present value, using unscaled time so that a
  // changed game speed does not affect it. Once started it depends on the icon's group alone.
  LivesPanel_Controller* c = self.get();
  engine::ui::CanvasGroup* g = c ? c->groupOf(icon) : nullptr;
  if (!g) co_return;
  engine::ComponentHandle<engine::ui::CanvasGroup> group(g);
  const float from = g->alpha;
  const float to = in ? 1.0f : 0.0f;
  double elapsed = 0;
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  while (elapsed + 1e-9 < seconds) {
    co_await engine::NextFrame{};
    if (!group) co_return;
    elapsed += group->world().time().unscaledDeltaTime();
    group->alpha = from + (to - from) * static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
  }
  // Sets the exact end value, also when the duration is 0 and the loop is skipped.
  if (group) group->alpha = to;
}

// Any direction other than "Out" slides the timers in. A request made during a slide is dropped,
// not queued, because targets are computed from the current position and a second slide would
// start from a halfway point.
void LivesPanel_Controller::Slide_Timers(const std::string& _direction) {
  if (_isSlideTimersRunning) return;
  _isSlideTimersRunning = true;
  startRoutine(slideTimers(Self(this), _direction == "Out"));
}

engine::Routine LivesPanel_Controller::slideTimers(Self self, bool out) {
  // One leg per timer: down into view (out) or back up, the big timer first on the way out.
  const auto leg = [](const engine::ObjectHandle& timer,
                      float designShift) -> std::vector<AnchoredTween::Move> {
    engine::SceneObject* o = timer.get();
    auto* rect = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
    // A missing timer yields an empty list of moves, so the other timer can still slide.
    if (!rect) return {};
    return {{rect, rect->anchoredPosition + engine::Vec2{0, designShift * DesignCanvas::scaleOf(*o)}}};
  };
  LivesPanel_Controller* c = self.get();
  if (!c) co_return;
  if (out) {
    // The values are set before the slide so that the timers come into view with current numbers.
    c->showCountdownValues(manager() ? manager()->CommonMethods.getTotalRecoveryTime() : 0);
    c->_isSlidedOut = true;
    co_await AnchoredTween::slide(leg(c->bigTimer, -c->_BigTimer_YShift), kSlideSeconds, true);
    // The panel may have been destroyed during the wait, so the pointer is fetched anew before
    // each further use.
    if (!(c = self.get())) co_return;
    co_await AnchoredTween::slide(leg(c->smallTimer, -c->_SmallTimer_YShift), kSlideSeconds, true);
  } else {
    c->_isSlidedOut = false;
    co_await AnchoredTween::slide(leg(c->smallTimer, c->_SmallTimer_YShift), kSlideSeconds, true);
    if (!(c = self.get())) co_return;
    co_await AnchoredTween::slide(leg(c->bigTimer, c->_BigTimer_YShift), kSlideSeconds, true);
  }
  co_await engine::WaitRealSeconds{1};
  if (!(c = self.get())) co_return;
  // Must be cleared before the countdown starts: the countdown may ask at once to slide the timers
  // in, and that request would be dropped while the flag is set.
  c->_isSlideTimersRunning = false;
  if (out) c->StartTimers();
}

// Allows one countdown at a time; the routine clears the flag when it ends with the panel still
// there.
void LivesPanel_Controller::StartTimers() {
  if (_isRunning3) return;
  _isRunning3 = true;
  startRoutine(countdown(Self(this)));
}

engine::Routine LivesPanel_Controller::countdown(Self self) {
  for (;;) {
    LivesPanel_Controller* c = self.get();
    Game_Manager* gm = manager();
    if (!c) co_return;
    if (!gm) {
      c->_isRunning3 = false;
      co_return;
    }
    // The wait is computed afresh on each pass instead of being counted down, so late wake-ups do
    // not add up to an error.
    int R = gm->CommonMethods.getTotalRecoveryTime();
    if (R <= 0) {
      if (gm->CommonMethods.fast_get_num_of_lives_to_add() > 0) c->AddLives();
      // Read again because AddLives changes the record; the timers slide in only if no wait
      // remains.
      R = gm->CommonMethods.getTotalRecoveryTime();
      c->_isRunning3 = false;
      if (R <= 0) {
        c->Slide_Timers("In");
        co_await engine::WaitRealSeconds{0.5};
      }
      co_return;
    }
    c->_totalRecoveryTimeSpan = R;
    c->showCountdownValues(R);
    // A life can fall due while others are still missing, for example after one period with three
    // missing, so this is checked during the wait as well as at its end.
    if (gm->CommonMethods.fast_get_num_of_lives_to_add() > 0) c->AddLives();
    co_await engine::WaitRealSeconds{1};
  }
}
