/*
 * Shows the store as one panel with two exchangeable bodies, passes bundle purchases on to a
 * separate dialog and gives diamonds for a rewarded video. Activate() sets up the wanted page
 * first and loads the panel only if it is not open yet, so it serves for opening and for changing
 * pages. Beside this a watch routine keeps the highlight of the free-diamonds offer in step with
 * whether a video is ready, and stands back while a reward flow runs. Two flags keep the flow and
 * the watch from running twice.
 */
#include "zorvik/economy/Store_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/ExtrasManagerClass.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/Extras_Purchase_Controller.h"
#include "zorvik/economy/IconsPanel_Controller.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/economy/RewardedVideoFlow.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

namespace {

using Item = ExtrasManagerClass::ExtrasManItem;
// The position in this array ties everything about a bundle together. Index 5 is path showers B
// here, in both name tables, in costTxt and countTxt, and in the forward(5) call of its buy
// method, so a change of order has to be made in all of them.
constexpr Item kBundles[8] = {Item::TimeSlowers_Bundle_A, Item::TimeSlowers_Bundle_B,
                              Item::TimeSlowers_Bundle_C, Item::TimeSlowers_Bundle_D,
                              Item::PathShowers_Bundle_A, Item::PathShowers_Bundle_B,
                              Item::PathShowers_Bundle_C, Item::PathShowers_Bundle_D};
constexpr const char* kCostNames[8] = {
    "timeSlowers_A_costTxt", "timeSlowers_B_costTxt", "timeSlowers_C_costTxt", "timeSlowers_D_costTxt",
    "pathShowers_A_costTxt", "pathShowers_B_costTxt", "pathShowers_C_costTxt", "pathShowers_D_costTxt"};
constexpr const char* kCountNames[8] = {
    "timeSlowers_A_countTxt", "timeSlowers_B_countTxt", "timeSlowers_C_countTxt", "timeSlowers_D_countTxt",
    "pathShowers_A_countTxt", "pathShowers_B_countTxt", "pathShowers_C_countTxt", "pathShowers_D_countTxt"};

}  // namespace

// Activate() takes a page name and is not listed; ActivateStore and ActivatePowerUps stand in for
// it without arguments.
void Store_Panel_Controller::describe(engine::ComponentTypeBuilder<Store_Panel_Controller>& type) {
  using S = Store_Panel_Controller;
  type.method("ActivateStore", &S::ActivateStore)
      .method("ActivatePowerUps", &S::ActivatePowerUps)
      .method("Close_Panel", &S::Close_Panel)
      .method("Buy_TimeSlowers_Bundle_A", &S::Buy_TimeSlowers_Bundle_A)
      .method("Buy_TimeSlowers_Bundle_B", &S::Buy_TimeSlowers_Bundle_B)
      .method("Buy_TimeSlowers_Bundle_C", &S::Buy_TimeSlowers_Bundle_C)
      .method("Buy_TimeSlowers_Bundle_D", &S::Buy_TimeSlowers_Bundle_D)
      .method("Buy_PathShowers_Bundle_A", &S::Buy_PathShowers_Bundle_A)
      .method("Buy_PathShowers_Bundle_B", &S::Buy_PathShowers_Bundle_B)
      .method("Buy_PathShowers_Bundle_C", &S::Buy_PathShowers_Bundle_C)
      .method("Buy_PathShowers_Bundle_D", &S::Buy_PathShowers_Bundle_D)
      .method("FreeDiamonds_Action", &S::FreeDiamonds_Action)
      .method("WatchFreeDiamonds", &S::WatchFreeDiamonds);
}

void Store_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.StorePanel = this;
  engine::SceneObject& root = object();
  bodyStore = PanelParts::child(root, "bodyStore");
  bodyPowerUps = PanelParts::child(root, "bodyPowerUps");
  backBtn = PanelParts::child(root, "backBtn");
  // Held as a button and not as an object, so Activate() reaches the object behind it through
  // object().
  freeDiamondsBtn = PanelParts::button(PanelParts::child(root, "freeDiamondsBtn").get());
  freeDiamondsSeparatorPanel = PanelParts::child(root, "freeDiamondsSeparatorPanel");
  fDBShockwave = PanelParts::child(root, "fDBShockwave");
  titleTxt = UiTexts::find(&root, "titleTxt");
  timeSlowesStoreDisplayTxt = UiTexts::find(&root, "timeSlowesStoreDisplayTxt");
  pathShowersStoreDisplayTxt = UiTexts::find(&root, "pathShowersStoreDisplayTxt");
  powerUpsBtnTxt = UiTexts::find(&root, "powerUpsBtnTxt");
  // The two section titles are searched inside the power-ups body, so bodyPowerUps must have been
  // found before.
  timeSlowersTitleTxt = UiTexts::find(bodyPowerUps.get(), "timeSlowersTitleTxt");
  pathShowersTitleTxt = UiTexts::find(bodyPowerUps.get(), "pathShowersTitleTxt");
  freeDiamondsBtnTxt = UiTexts::find(&root, "freeDiamondsBtnTxt");
  newTagTxt = UiTexts::find(&root, "newTagTxt");
  // Relies on the name tables following the order of kBundles.
  for (int i = 0; i < 8; ++i) {
    costTxt[i] = UiTexts::find(&root, kCostNames[i]);
    countTxt[i] = UiTexts::find(&root, kCountNames[i]);
  }
}

// Sets the texts that are the same on both pages. titleTxt is missing here because Activate() sets
// it for the page shown.
void Store_Panel_Controller::start() {
  UiTexts::localize(powerUpsBtnTxt, "dKey_storePanel_powerUpsBtnTxt", 27);
  UiTexts::localize(freeDiamondsBtnTxt, "dKey_buttonTxt_free15Diamonds", 25);
  UiTexts::localize(newTagTxt, "dKey_tagsTxt_new", 17);
  UiTexts::localize(timeSlowersTitleTxt, "dKey_msgTxt_timeSlowers", 27);
  UiTexts::localize(pathShowersTitleTxt, "dKey_msgTxt_pathShowers", 27);
  // The start panel, which also starts the watch, is not part of the game yet; a second
  // start ends at once.
  WatchFreeDiamonds();
}

// Takes finished strings and skips a text that was not found.
void Store_Panel_Controller::showStock(const std::string& timeSlowers, const std::string& pathShowers) {
  if (engine::ui::Text* t = timeSlowesStoreDisplayTxt.get()) t->text = timeSlowers;
  if (engine::ui::Text* t = pathShowersStoreDisplayTxt.get()) t->text = pathShowers;
}

// Asks for readiness once and uses the answer for both marks, so the button's highlight and the
// badge cannot disagree. A missing icons bar leaves just the highlight.
void Store_Panel_Controller::showHighlightIfReady() {
  const bool ready = RewardedVideoFlow::ready(RewardedVideoFlow::Video::Diamonds15);
  PanelParts::show(fDBShockwave, ready);
  // The icons bar's badge over the store button says the same.
  Game_Manager* gm = Game_Manager::existing();
  if (IconsPanel_Controller* icons = gm ? gm->Controllers.IconsPanel.get() : nullptr)
    if (engine::SceneObject* badge = icons->iconsPanel_freeDiamondsNotif.get()) badge->setActive(ready);
}

// Reads the bundles from the current constants on each call. A price of 40 and a count of 3 show
// as "40" and "x 3"; a bundle that cannot be found shows "?" in both places.
void Store_Panel_Controller::fillBundles() {
  for (int i = 0; i < 8; ++i) {
    const auto b = ExtrasManagerClass::bundle(kBundles[i], Data_Vault::constants);
    if (engine::ui::Text* t = costTxt[i].get()) t->text = b ? std::to_string(b->price) : "?";
    if (engine::ui::Text* t = countTxt[i].get()) t->text = b ? "x " + std::to_string(b->count) : "?";
  }
}

// Does nothing before the game has started or while a power-up launch is running. An unknown page
// name is logged and leaves the page on show unchanged.
void Store_Panel_Controller::Activate(const std::string& _option) {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm || !gm->_gameStarted) return;
  if (const ExtrasMenu_Controller* menu = gm->Controllers.ExtrasMenu.get();
      menu && menu->_isExtrasControllerRunning)
    return;
  if (_option == "Store") {
    PanelParts::show(backBtn, false);
    PanelParts::show(bodyPowerUps, false);
    PanelParts::show(bodyStore, true);
    UiTexts::localize(titleTxt, "dKey_storePanel_storeTitle", 30);
    if (freeDiamondsBtn) freeDiamondsBtn->object().setActive(true);
    PanelParts::show(freeDiamondsSeparatorPanel, true);
    showHighlightIfReady();
  } else if (_option == "PowerUps") {
    // Filled while the page is still hidden, so it does not appear with old prices.
    fillBundles();
    PanelParts::show(bodyStore, false);
    PanelParts::show(bodyPowerUps, true);
    PanelParts::show(backBtn, true);
    UiTexts::localize(titleTxt, "dKey_storePanel_powerUpsTitle", 30);
  } else {
    engine::log::error("Store_Panel_Controller : \nthe store has no page \"{}\"", _option);
    return;
  }
  // Set only after the name has proved valid, so page holds either one of the two known names or
  // its initial empty string.
  page = _option;
  if (ExtrasMenu_Controller* menu = gm->Controllers.ExtrasMenu.get()) menu->UpdateDisplayes();
  // An open store has now changed its page and needs no more. Going on would load the panel again
  // and report the screen a second time.
  if (isOpen()) return;
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (_Animations_Controller)
    _Animations_Controller->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Enabled, true,
                                      true);
  AnalyticsEvents::showScreen(*gm, "storePanel");
}

// Stops no routine itself, unlike the lives dialog, so the watch is not ended by this method.
void Store_Panel_Controller::Close_Panel() {
  Game_Manager* gm = Game_Manager::existing();
  // The game-over panel behind keeps the level stopped.
  const GameOver_Panel_Controller* over = gm ? gm->Controllers._GameOver_Panel_Controller.get() : nullptr;
  // The last argument is false only while the game-over panel is open. If that panel or the
  // Game_Manager is missing, it is true.
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Enabled,
                                        !(over && over->isOpen()));
}

// The order matters. The base class shuts the panel first, then the flags fall, and the watch
// starts last: with its flag still raised WatchFreeDiamonds() would return at once and the
// highlight would no longer be updated.
void Store_Panel_Controller::closeNow() {
  Panel_Controller::closeNow();
  _isFreeDiamondsRunning = false;
  _isFreeDiamondsWatchRunning = false;
  WatchFreeDiamonds();
}

// The index must lie between 0 and 7, as it goes straight into kBundles. Nothing is bought here;
// the purchase dialog is only told which bundle is meant.
void Store_Panel_Controller::forward(int bundle) {
  Game_Manager* gm = Game_Manager::existing();
  if (Extras_Purchase_Controller* dialog = gm ? gm->Controllers.ExtrasPurchasePanel.get() : nullptr)
    dialog->prepare(kBundles[bundle]);
  else
    engine::log::warn("Store_Panel_Controller : \nExtrasPurchasePanel is not registered; nothing offered");
}

// Time slowers A to D use the indices 0 to 3 and path showers A to D the indices 4 to 7.
void Store_Panel_Controller::Buy_TimeSlowers_Bundle_A() { forward(0); }
void Store_Panel_Controller::Buy_TimeSlowers_Bundle_B() { forward(1); }
void Store_Panel_Controller::Buy_TimeSlowers_Bundle_C() { forward(2); }
void Store_Panel_Controller::Buy_TimeSlowers_Bundle_D() { forward(3); }
void Store_Panel_Controller::Buy_PathShowers_Bundle_A() { forward(4); }
void Store_Panel_Controller::Buy_PathShowers_Bundle_B() { forward(5); }
void Store_Panel_Controller::Buy_PathShowers_Bundle_C() { forward(6); }
void Store_Panel_Controller::Buy_PathShowers_Bundle_D() { forward(7); }

// Ignored until the panel is loaded. Readiness is asked at the press because the watch updates the
// highlight only every few seconds.
void Store_Panel_Controller::FreeDiamonds_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  if (!RewardedVideoFlow::ready(RewardedVideoFlow::Video::Diamonds15)) {
    RewardedVideoFlow::toast("Ad not ready yet");
    return;
  }
  // Keeps a second press from starting another video while the first flow runs. The flag also
  // tells the watch to leave the highlight alone.
  if (_isFreeDiamondsRunning) return;
  _isFreeDiamondsRunning = true;
  Self self(this);
  RewardedVideoFlow::Offer offer;
  offer.video = RewardedVideoFlow::Video::Diamonds15;
  // Captures nothing from the panel, because the reward may be paid after the flow has ended.
  offer.grant = [] {
    RewardedVideoFlow::grantDiamonds(Store_Panel_Controller::kFreeDiamonds, "Store_Panel_Controller");
  };
  // The flow waits two seconds after paying instead of the default one, and its checks come right
  // after their second without the extra frame.
  offer.secondsAfterGrant = 2;
  offer.checkFrameLater = false;
  offer.busy = [self] {
    if (self) PanelParts::show(self->fDBShockwave, false);
  };
  // Turns off the loading circle that grantDiamonds() turned on, once the wait after the payment
  // is over.
  offer.granted = [] {
    Game_Manager* gm = Game_Manager::existing();
    if (DiamondsPanel_Controller* panel = gm ? gm->Controllers.DiamondsPanel.get() : nullptr)
      PanelParts::show(panel->rewardLoadingCircle, false);
  };
  // The highlight was hidden by busy and is set again from the current readiness before the flag
  // gives it back to the watch.
  offer.done = [self] {
    if (!self) return;
    self->showHighlightIfReady();
    self->_isFreeDiamondsRunning = false;
  };
  startRoutine(RewardedVideoFlow::run(std::move(offer)));
}

// Raises the flag before starting the routine, so further calls, such as the one in start(), do
// not add a second watch.
void Store_Panel_Controller::WatchFreeDiamonds() {
  if (_isFreeDiamondsWatchRunning) return;
  _isFreeDiamondsWatchRunning = true;
  startRoutine(freeDiamondsWatch(Self(this)));
}

// Waits first and looks afterwards, so the highlight is first set by the watch five seconds after
// its start. The handle is checked after each wait, and the routine ends once the panel no longer
// exists.
engine::Routine Store_Panel_Controller::freeDiamondsWatch(Self self) {
  for (;;) {
    co_await engine::WaitSeconds{kWatchSeconds};
    Store_Panel_Controller* c = self.get();
    if (!c) co_return;
    // While a reward flow runs its own highlight rule holds.
    if (!c->_isFreeDiamondsRunning) c->showHighlightIfReady();
  }
}
