/*
 * Runs the panel shown when a level is lost, from opening it to the player's choice. Both Activate
 * methods first ask blocked(), then stop old routines, set up the parts for their form and open
 * the panel. In the form without lives, a routine refreshes the prices while the panel stays open.
 * The buttons lead to a purchase, a rewarded video, a reload or the way home, and a video's
 * outcome comes back through callbacks that hold handles instead of pointers. The running flags
 * keep a second video of the same kind from starting.
 */
#include "zorvik/level/GameOver_Panel_Controller.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/core/SceneRequests.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/LivesOffer.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/RewardedVideoFlow.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

void GameOver_Panel_Controller::describe(engine::ComponentTypeBuilder<GameOver_Panel_Controller>& type) {
  using G = GameOver_Panel_Controller;
  type.field("freeTimeConsumed", &G::freeTimeConsumed)
      .method("Activate_NoMoreTime", &G::Activate_NoMoreTime)
      .method("Activate_NoMoreLives", &G::Activate_NoMoreLives)
      .method("Reload_Action", &G::Reload_Action)
      .method("Home_Action", &G::Home_Action)
      .method("Close_Action", &G::Close_Action)
      .method("Confirm1_Action", &G::Confirm1_Action)
      .method("Confirm2_Action", &G::Confirm2_Action)
      .method("FreeEgg_Action", &G::FreeEgg_Action)
      .method("FreeTime_Action", &G::FreeTime_Action);
}

void GameOver_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers._GameOver_Panel_Controller = this;
  engine::SceneObject& root = object();
  // The parts are looked up by name, so renaming a child of the panel also needs a change here.
  // start relies on these handles for its texts.
  bigAnswersPanel = PanelParts::child(root, "bigAnswersPanel");
  homeBtn = PanelParts::child(root, "homeBtn");
  reloadBtn = PanelParts::child(root, "reloadBtn");
  btnA = PanelParts::child(root, "btnA");
  btnB = PanelParts::child(root, "btnB");
  freeEggBtn = PanelParts::child(root, "freeEggBtn");
  freeTimeBtn = PanelParts::child(root, "freeTimeBtn");
  separatorPanel = PanelParts::child(root, "separatorPanel");
  freeEggsButton = PanelParts::button(freeEggBtn.get());
  freeTimeButton = PanelParts::button(freeTimeBtn.get());
  diamondsCount1Txt = UiTexts::find(&root, "diamondsCount1Txt");
  diamondsCount2Txt = UiTexts::find(&root, "diamondsCount2Txt");
  freeTimeBtnTxt = UiTexts::find(&root, "freeTimeBtnTxt");
  msgTxt = UiTexts::find(&root, "msgTxt");
  freeEggBtnTxt = UiTexts::find(&root, "freeEggBtnTxt");
  freeTimeBtnNewTagTxt = UiTexts::find(&root, "freeTimeBtnNewTagTxt");
  freeEggBtnNewTagTxt = UiTexts::find(&root, "freeEggBtnNewTagTxt");
  getOneEggTxt = UiTexts::find(&root, "getOneEggTxt");
  getAllEggsTxt = UiTexts::find(&root, "getAllEggsTxt");
}

void GameOver_Panel_Controller::start() {
  UiTexts::localize(freeEggBtnTxt, "dKey_buttonTxt_freeEgg", 27);
  UiTexts::localize(freeTimeBtnNewTagTxt, "dKey_tagsTxt_new", 17);
  UiTexts::localize(freeEggBtnNewTagTxt, "dKey_tagsTxt_new", 17);
  UiTexts::localize(getOneEggTxt, "dKey_msgTxt_getOneEgg", 25);
  UiTexts::localize(getAllEggsTxt, "dKey_msgTxt_getAllEggs", 25);
}

void GameOver_Panel_Controller::onDisable() { _isNoMoreLivesIEnumRunning = false; }

// Gate for both Activate methods: it refuses while this panel is open or the loading panel is
// active. Without a Game_Manager, this panel's own state alone decides.
bool GameOver_Panel_Controller::blocked() const {
  // Opening (not only open) counts: the level clock asks every frame until it is loaded.
  Game_Manager* gm = Game_Manager::existing();
  return isOpen() || (gm && gm->Controllers.LoadingPanel && gm->Controllers.LoadingPanel->isActive());
}

void GameOver_Panel_Controller::Activate_NoMoreTime() {
  if (blocked()) return;
  // With no life left a replay is not on offer, so running out of time turns into the other form.
  // That method repeats the blocked() test, which still passes because nothing has been opened
  // yet.
  if (LivesPanel_Controller::Remaining_Lives() <= 0) {
    Activate_NoMoreLives();
    return;
  }
  stopAllRoutines();
  // The routines just stopped can no longer be relied on to clear their own flags. A flag left
  // true would make freeOffer ignore its button.
  _isNoMoreLivesIEnumRunning = _isFreeEggs_IEnum_Running = _isFreeTime_IEnum_Running = false;
  _mode = Mode::NoMoreTime;
  UiTexts::localize(msgTxt, "dKey_msgTxt_noMoreTime", 27);
  PanelParts::show(btnA, false);
  PanelParts::show(btnB, false);
  PanelParts::show(freeEggBtn, false);
  // The free time button and the separator go together, and both disappear once freeTimeConsumed
  // is set.
  PanelParts::show(freeTimeBtn, !freeTimeConsumed);
  PanelParts::show(separatorPanel, !freeTimeConsumed);
  // Readiness is sampled once, at opening; freeOffer asks again when the button is pressed.
  PanelParts::setInteractable(freeTimeButton, RewardedVideoFlow::ready(RewardedVideoFlow::Video::FreeTime));
  UiTexts::fixed(freeTimeBtnTxt, fmt::format("FREE {}Sec", Data_Vault::constants.freeTimeSecs), 27);
  PanelParts::show(reloadBtn, true);
  PanelParts::show(homeBtn, true);
  PanelParts::show(bigAnswersPanel, true);
  // Taken before open(), so it is the time scale from before the panel. Home_Action hands it to
  // Remove_From_Dialogs.
  Master_TimeScale = static_cast<float>(world().time().timeScale());
  open();
}

void GameOver_Panel_Controller::Activate_NoMoreLives() {
  if (blocked()) return;
  stopAllRoutines();
  _isNoMoreLivesIEnumRunning = _isFreeEggs_IEnum_Running = _isFreeTime_IEnum_Running = false;
  _mode = Mode::NoMoreLives;
  UiTexts::localize(msgTxt, "dKey_msgTxt_noMoreEggs", 27);
  PanelParts::show(btnA, true);
  PanelParts::show(btnB, true);
  PanelParts::show(freeEggBtn, true);
  PanelParts::show(separatorPanel, true);
  PanelParts::setInteractable(freeEggsButton, RewardedVideoFlow::ready(RewardedVideoFlow::Video::FreeEgg));
  PanelParts::show(freeTimeBtn, false);
  PanelParts::show(reloadBtn, false);
  PanelParts::show(homeBtn, false);
  PanelParts::show(bigAnswersPanel, true);
  Master_TimeScale = static_cast<float>(world().time().timeScale());
  // The loop waits a second before its first pass, so the prices are filled in here for the moment
  // the panel opens.
  refreshOffers();
  open();
  _isNoMoreLivesIEnumRunning = true;
  startRoutine(offersLoop(Self(this)));
}

void GameOver_Panel_Controller::refreshOffers() {
  const LivesArithmetic::Prices prices = LivesPanel_Controller::currentPrices();
  // The stored prices change only when show reports true; otherwise the previous numbers stay.
  if (lives_offer::show(msgTxt, diamondsCount1Txt, diamondsCount2Txt, bigAnswersPanel, prices)) {
    DiamondsCount1 = prices.nextLife;
    DiamondsCount2 = prices.allLives;
  }
}

// Static with a handle, since the panel may be destroyed during the one-second wait. The loop ends
// when the panel is gone or no longer open.
engine::Routine GameOver_Panel_Controller::offersLoop(Self self) {
  for (;;) {
    co_await engine::WaitSeconds{1};
    GameOver_Panel_Controller* c = self.get();
    if (!c) co_return;
    if (!c->isOpen()) {
      c->_isNoMoreLivesIEnumRunning = false;
      co_return;
    }
    c->refreshOffers();
  }
}

void GameOver_Panel_Controller::Confirm1_Action() { confirm(false); }
void GameOver_Panel_Controller::Confirm2_Action() { confirm(true); }

// Buys the next life (false) or all missing ones (true). The panel closes whatever the result, and
// only a lack of diamonds leads on to the store panel.
void GameOver_Panel_Controller::confirm(bool allMissing) {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Game_Manager* gm = Game_Manager::existing();
  LivesPanel_Controller* lives = gm ? gm->Controllers.LivesPanel.get() : nullptr;
  if (!lives) {
    engine::log::warn("GameOver_Panel_Controller : \nLivesPanel is not registered; nothing bought");
    return;
  }
  // buyLives decides price and result itself, so the amounts shown on the panel are not what is
  // charged from here.
  const LivesPanel_Controller::Purchase p = lives->buyLives(allMissing);
  Diamonds_Count = p.price;
  Close_Panel();
  if (p.result != LivesPanel_Controller::Purchase::Result::TooFewDiamonds) return;
  const std::string msg = UiTexts::text("dKey_msgTxt_youNeed") + " " + std::to_string(p.shortfall) + " " +
                          UiTexts::text("dKey_msgTxt_moreDiamonds");
  // gm cannot be null at this point, because lives was reached through it.
  if (RedirectToStorePanel_Controller* store = gm->Controllers.RedirectToStorePanel.get())
    store->Activate("Diamonds", msg);
  else
    engine::log::warn("GameOver_Panel_Controller : \nRedirectToStorePanel is not registered: {}", msg);
}

void GameOver_Panel_Controller::FreeEgg_Action() { freeOffer(false); }
void GameOver_Panel_Controller::FreeTime_Action() { freeOffer(true); }

void GameOver_Panel_Controller::freeOffer(bool time) {
  using V = RewardedVideoFlow::Video;
  const V video = time ? V::FreeTime : V::FreeEgg;
  // Tested before the flag is set, so a video that is not ready leaves the offer free for another
  // try.
  if (!RewardedVideoFlow::ready(video)) {
    RewardedVideoFlow::toast("Ad not ready yet");
    return;
  }
  // A reference to the flag for this kind of video, so the free egg and the free time do not block
  // each other.
  bool& running = time ? _isFreeTime_IEnum_Running : _isFreeEggs_IEnum_Running;
  if (running) return;
  running = true;
  Self self(this);
  RewardedVideoFlow::Offer offer;
  offer.video = video;
  offer.checkFrameLater = time;
  if (time) {
    // The seconds belong to the level being played when the video was asked for.
    engine::ComponentHandle<Level_Controller> level(Level_Controller::Instance());
    offer.grant = [level] {
      if (Level_Controller* l = level.get()) {
        // A setting of "20" adds 20 seconds; text that does not parse as a whole number adds 15.
        l->RemainingMatchTime += LivesArithmetic::parseWhole(Data_Vault::constants.freeTimeSecs).value_or(15);
      } else {
        engine::log::warn(
            "GameOver_Panel_Controller : \nthe level is over; the free time has nothing to go to");
      }
    };
  } else {
    offer.grant = [] {
      // The lives panel is looked up when the reward is granted, not when the video is asked for,
      // so no pointer is kept while the video plays.
      Game_Manager* gm = Game_Manager::existing();
      if (LivesPanel_Controller* lives = gm ? gm->Controllers.LivesPanel.get() : nullptr)
        lives->grantNextLife();
    };
  }
  // Copied into the callbacks by value, so they can reach the button without going through the
  // panel.
  const engine::ComponentHandle<engine::ui::Button> button = time ? freeTimeButton : freeEggsButton;
  offer.busy = [button] { PanelParts::setInteractable(button, false); };
  offer.granted = [self] {
    if (GameOver_Panel_Controller* c = self.get()) c->Close_Panel();
  };
  // The button follows the readiness of the next video instead of simply being switched on, and
  // clearing the flag lets the offer run again.
  offer.done = [self, button, video, time] {
    PanelParts::setInteractable(button, RewardedVideoFlow::ready(video));
    if (GameOver_Panel_Controller* c = self.get())
      (time ? c->_isFreeTime_IEnum_Running : c->_isFreeEggs_IEnum_Running) = false;
  };
  startRoutine(RewardedVideoFlow::run(std::move(offer)));
}

void GameOver_Panel_Controller::Reload_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Close_Panel();
  // The panel closes in any case, but the level is reloaded only with at least one life left.
  if (LivesPanel_Controller::Remaining_Lives() > 0)
    if (Game_Manager* gm = Game_Manager::existing()) SceneRequests::reloadCurrentLevel(*gm);
}

void GameOver_Panel_Controller::Home_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Close_Panel();
  Game_Manager* gm = Game_Manager::existing();
  // The panel has already been closed here; without a manager there is no scene request to make.
  if (!gm) return;
  if (engine::SceneObject* content = _content.get()) gm->Remove_From_Dialogs(*content, Master_TimeScale);
  SceneRequests::goHome(*gm, false);
}

// Does nothing until the panel's animations count as loaded, the same condition that confirm,
// Reload_Action and Home_Action test first.
void GameOver_Panel_Controller::Close_Panel() {
  if (PanelParts::isLoaded(_Animations_Controller)) close();
}
