/*
 * Runs a dialog that sells missing lives for diamonds and, when no life is left, trades one for a
 * rewarded video. Both ways of opening meet in open(), which resets the state, loads the panel and
 * starts a routine that refreshes the offer once a second. A level remembered at opening is copied
 * out before the dialog closes and is requested afterwards, if there is a life to play it with or
 * the video has paid one. The routines are static and hold a handle to the component instead of a
 * pointer, so that after a wait they can tell whether it still exists.
 */
#include "zorvik/economy/Lives_Dialog_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/SceneRequests.h"
#include "zorvik/economy/LivesOffer.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/RewardedVideoFlow.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

// ActivateThenLoadLevel needs a level number and has no entry in this table of names.
void Lives_Dialog_Controller::describe(engine::ComponentTypeBuilder<Lives_Dialog_Controller>& type) {
  using D = Lives_Dialog_Controller;
  type.method("Activate", &D::Activate)
      .method("Confirm1_Action", &D::Confirm1_Action)
      .method("Confirm2_Action", &D::Confirm2_Action)
      .method("FreeEgg_Action", &D::FreeEgg_Action)
      .method("Close_Panel", &D::Close_Panel);
}

void Lives_Dialog_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers._Lives_Dialog_Controller = this;
  engine::SceneObject* root = &object();
  msgTxt = UiTexts::find(root, "msgTxt");
  getOneEggTxt = UiTexts::find(root, "getOneEggTxt");
  getAllEggsTxt = UiTexts::find(root, "getAllEggsTxt");
  freeEggBtnTxt = UiTexts::find(root, "freeEggBtnTxt");
  freeEggBtnNewTagTxt = UiTexts::find(root, "freeEggBtnNewTagTxt");
  diamondsCount1Txt = UiTexts::find(root, "diamondsCount1Txt");
  diamondsCount2Txt = UiTexts::find(root, "diamondsCount2Txt");
  freeEggBtn = PanelParts::child(*root, "freeEggBtn");
  separatorPanel = PanelParts::child(*root, "separatorPanel");
  bigAnswersPanel = PanelParts::child(*root, "bigAnswersPanel");
  // Taken from freeEggBtn, so that handle has to be filled first.
  freeEggButton = PanelParts::button(freeEggBtn.get());
}

void Lives_Dialog_Controller::start() {
  UiTexts::localize(getOneEggTxt, "dKey_msgTxt_getOneEgg", 25);
  UiTexts::localize(getAllEggsTxt, "dKey_msgTxt_getAllEggs", 25);
  UiTexts::localize(freeEggBtnTxt, "dKey_buttonTxt_freeEgg", 27);
  UiTexts::localize(freeEggBtnNewTagTxt, "dKey_tagsTxt_new", 17);
}

void Lives_Dialog_Controller::Activate() { open(false, 0); }

void Lives_Dialog_Controller::ActivateThenLoadLevel(int levelNum) { open(true, levelNum); }

// The level number counts only together with loadLevelAfterwards: open(false, 7) stores 0,
// open(true, 7) stores 7.
void Lives_Dialog_Controller::open(bool loadLevelAfterwards, int levelNum) {
  if (isOpen()) {
    // Already up (its display loop runs): only what to do afterwards changes.
    LoadLevelAfterwords = loadLevelAfterwards;
    LevelToLoad = loadLevelAfterwards ? levelNum : 0;
    return;
  }
  // Ends what an earlier opening left behind, such as a delayed level start or a video flow. The
  // flags are cleared by hand because a stopped routine does not reach the line that would clear
  // them.
  stopAllRoutines();
  _isDisplayLoopRunning = false;
  _isFreeEggRunning = false;
  // A plain opening forgets a level remembered by an earlier one.
  LoadLevelAfterwords = loadLevelAfterwards;
  LevelToLoad = loadLevelAfterwards ? levelNum : 0;
  // The free egg is offered only when no life is left.
  const bool noLives = LivesPanel_Controller::Remaining_Lives() <= 0;
  PanelParts::show(freeEggBtn, noLives);
  PanelParts::show(separatorPanel, noLives);
  // With no life left and no video ready the button is visible but disabled. refresh() does not
  // touch it, so this holds until a video flow changes it or the dialog is opened again.
  PanelParts::setInteractable(freeEggButton,
                              noLives && RewardedVideoFlow::ready(RewardedVideoFlow::Video::FreeEgg));
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  // The display loop waits a second before its first refresh, so the prices are filled in here,
  // before the panel loads.
  refresh();
  if (_Animations_Controller) _Animations_Controller->LoadPanel();
  _isDisplayLoopRunning = true;
  startRoutine(displayLoop(Self(this)));
}

// The stored counts and the texts come from the same Prices value, so they agree with each other.
void Lives_Dialog_Controller::refresh() {
  const LivesArithmetic::Prices prices = LivesPanel_Controller::currentPrices();
  DiamondsCount1 = prices.nextLife;
  DiamondsCount2 = prices.allLives;
  lives_offer::show(msgTxt, diamondsCount1Txt, diamondsCount2Txt, bigAnswersPanel, prices);
}

// The handle is resolved again after every wait, because the dialog may have closed or gone in
// between. A close that does not stop the routines, as after a free life, is thus noticed at the
// next tick.
engine::Routine Lives_Dialog_Controller::displayLoop(Self self) {
  for (;;) {
    co_await engine::WaitSeconds{1};
    Lives_Dialog_Controller* c = self.get();
    if (!c || !c->isOpen()) {
      if (c) c->_isDisplayLoopRunning = false;
      co_return;
    }
    c->refresh();
  }
}

void Lives_Dialog_Controller::Confirm1_Action() { confirm(false); }
void Lives_Dialog_Controller::Confirm2_Action() { confirm(true); }

// With allMissing false the next life alone is bought, with true all missing ones. A press is
// ignored unless the panel counts as loaded.
void Lives_Dialog_Controller::confirm(bool allMissing) {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Game_Manager* gm = Game_Manager::existing();
  LivesPanel_Controller* lives = gm ? gm->Controllers.LivesPanel.get() : nullptr;
  // Nothing has been closed at this point, so the dialog stays up and keeps its remembered level.
  if (!lives) {
    engine::log::warn("Lives_Dialog_Controller : \nLivesPanel is not registered; nothing bought");
    return;
  }
  // Close_Panel() clears LoadLevelAfterwords, so both values are copied first. It also stops this
  // component's routines, which is why the level start below has to be launched after it.
  const bool loadLevel = LoadLevelAfterwords;
  const int level = LevelToLoad;
  Close_Panel();
  const LivesPanel_Controller::Purchase p = lives->buyLives(allMissing);
  Diamonds_Count = p.price;
  using R = LivesPanel_Controller::Purchase::Result;
  // A shortfall drops the remembered level and leads to the store. For 30 missing diamonds the
  // message is the youNeed text, a space, 30, a space and the moreDiamonds text.
  if (p.result == R::TooFewDiamonds) {
    const std::string msg = UiTexts::text("dKey_msgTxt_youNeed") + " " + std::to_string(p.shortfall) + " " +
                            UiTexts::text("dKey_msgTxt_moreDiamonds");
    if (RedirectToStorePanel_Controller* store = gm->Controllers.RedirectToStorePanel.get())
      store->Activate("Diamonds", msg);
    else
      engine::log::warn("Lives_Dialog_Controller : \nRedirectToStorePanel is not registered: {}", msg);
    return;
  }
  // Looks at the lives themselves and not at the purchase result, so the level does not start
  // without a life.
  if (loadLevel && LivesPanel_Controller::Remaining_Lives() > 0)
    startRoutine(loadLevelLater(Self(this), level));
}

// The level number is passed by value because the dialog may be opened again during the wait;
// open() then stops this routine.
engine::Routine Lives_Dialog_Controller::loadLevelLater(Self self, int levelNum) {
  co_await engine::WaitSeconds{kLoadLevelDelaySeconds};
  if (!self) co_return;
  if (Game_Manager* gm = Game_Manager::existing()) SceneRequests::playLevel(*gm, levelNum);
}

namespace {

// The free life, with or without the dialog on screen.
void grantFreeLife() {
  // Uses no member of the dialog, since the reward may be paid after the dialog and its flow are
  // gone.
  Game_Manager* gm = Game_Manager::existing();
  if (LivesPanel_Controller* lives = gm ? gm->Controllers.LivesPanel.get() : nullptr)
    lives->grantNextLife();
  else
    engine::log::warn("Lives_Dialog_Controller : \nLivesPanel is not registered; the free life is not added");
}

}  // namespace

void Lives_Dialog_Controller::FreeEgg_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  // Asked again at the press, as the answer may have changed since the button was enabled.
  if (!RewardedVideoFlow::ready(RewardedVideoFlow::Video::FreeEgg)) {
    RewardedVideoFlow::toast("Ad not ready yet");
    return;
  }
  // A second press during a running flow starts no second video. The flag falls in done, or when
  // the dialog is closed or opened anew.
  if (_isFreeEggRunning) return;
  _isFreeEggRunning = true;
  Self self(this);
  RewardedVideoFlow::Offer offer;
  offer.video = RewardedVideoFlow::Video::FreeEgg;
  offer.grant = grantFreeLife;
  offer.toastKey = "dKey_msgTxt_lifeAdded";
  offer.busy = [self] {
    if (self) PanelParts::setInteractable(self->freeEggButton, false);
  };
  // Called from inside the flow, which is a routine of this component. It uses close() and not
  // Close_Panel(), whose stopAllRoutines() would also stop the flow before done has run; the level
  // flag is therefore cleared by hand.
  offer.granted = [self] {
    Lives_Dialog_Controller* c = self.get();
    if (!c) return;
    const bool loadLevel = c->LoadLevelAfterwords;
    const int level = c->LevelToLoad;
    c->LoadLevelAfterwords = false;
    if (c->isOpen()) c->close();
    if (Game_Manager* gm = Game_Manager::existing(); gm && loadLevel) SceneRequests::playLevel(*gm, level);
  };
  // Readiness is asked anew, since the video just used may have no successor yet.
  offer.done = [self] {
    if (!self) return;
    PanelParts::setInteractable(self->freeEggButton,
                                RewardedVideoFlow::ready(RewardedVideoFlow::Video::FreeEgg));
    self->_isFreeEggRunning = false;
  };
  startRoutine(RewardedVideoFlow::run(std::move(offer)));
}

// Stopping the routines also ends a video flow still in progress, so its flag has to fall here
// too.
void Lives_Dialog_Controller::Close_Panel() {
  stopAllRoutines();
  _isDisplayLoopRunning = false;
  _isFreeEggRunning = false;
  LoadLevelAfterwords = false;
  close();
}
