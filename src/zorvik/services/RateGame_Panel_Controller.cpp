/*
 * Asks the player to rate the game and records the answer. Activate() shows the panel with the
 * player's name; OK_Action() and Later_Action() both close it, send an event and call
 * noteRequest(), which stores the time and a raised counter in the player data and saves it. OK
 * also sets the status and leads on to the review or the store page.
 */
#include "zorvik/services/RateGame_Panel_Controller.h"

#include <charconv>

#include "engine/object/World.h"
#include "platform/device/IDeviceServices.h"

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/data/StorageManagerClass.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/GameLinks.h"
#include "zorvik/services/Static_ReviewManager.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Anim = UI_Panel_Animations_Controller;

void RateGame_Panel_Controller::describe(engine::ComponentTypeBuilder<RateGame_Panel_Controller>& type) {
  type.method("Activate", &RateGame_Panel_Controller::Activate)
      .method("OK_Action", &RateGame_Panel_Controller::OK_Action)
      .method("Later_Action", &RateGame_Panel_Controller::Later_Action)
      .method("Close_Panel", &RateGame_Panel_Controller::Close_Panel);
}

void RateGame_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers._RateGame_Panel_Controller = this;
  playerNameTxt = UiTexts::find(&object(), "playerNameTxt");
  msgTxt = UiTexts::find(&object(), "msgTxt");
  okBtnTxt = UiTexts::find(&object(), "okBtnTxt");
  laterBtnTxt = UiTexts::find(&object(), "laterBtnTxt");
}

void RateGame_Panel_Controller::start() {
  UiTexts::localize(msgTxt, "dKey_msgTxt_rateTheGame", 27);
  UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23);
  UiTexts::localize(laterBtnTxt, "dKey_buttonTxt_later", 23);
}

void RateGame_Panel_Controller::Activate() {
  // Blocks a second opening until Close_Panel() clears the flag. It is set only after LoadPanel(),
  // so a call that found no animations controller can be repeated.
  if (_activated) return;
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (!_Animations_Controller) return;
  UiTexts::fixed(playerNameTxt, Data_Vault::playerData.playerName.value_or(""), 27);
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Disabled, true, true);
  _activated = true;
}

void RateGame_Panel_Controller::Close_Panel() {
  // Disabled here matches the Disabled in Activate(): the panel never joins the active dialogs, so
  // it isn't removed from them.
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Disabled, false);
  _activated = false;
}

void RateGame_Panel_Controller::noteRequest() {
  RateGameClass& rate = Data_Vault::playerData.fileLog.rateGame;
  int counter = 0;
  const std::string text = rate.counter.value_or("0");
  // The counter is kept as text. "3" parses to 3 and is stored as "4"; a missing, non-numeric or
  // too large value leaves 0 and is stored as "1".
  std::from_chars(text.data(), text.data() + text.size(), counter);
  Game_Manager* gm = Game_Manager::existing();
  rate.lastRequestDateTime =
      DateTimeText::format(gm ? gm->CommonMethods.LiveDateTime() : DateTimeText::now());
  rate.counter = std::to_string(counter + 1);
  if (gm && gm->StorageManager)
    gm->StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
}

void RateGame_Panel_Controller::OK_Action() {
  // Close_Panel() follows at once, so that a repeated press is not counted twice.
  if (!isOpen()) return;
  Close_Panel();
  Game_Manager* gm = Game_Manager::existing();
  if (gm) AnalyticsEvents::action(*gm, "rateGame_OK", "action:rateGame_OK");
  // Must come before noteRequest(), whose save then includes it.
  Data_Vault::playerData.fileLog.rateGame.status = "1";
  noteRequest();
  // The store's own review card where the device has one, else the store page.
  if (world().service<IDeviceServices>())
    Static_ReviewManager::requestReview();
  else
    GameLinks::open(world(), "playStore");
}

void RateGame_Panel_Controller::Later_Action() {
  if (!isOpen()) return;
  Close_Panel();
  if (Game_Manager* gm = Game_Manager::existing())
    AnalyticsEvents::action(*gm, "rateGame_later", "action:rateGame_later");
  // The status stays as it was; only the time and the counter change.
  noteRequest();
}
