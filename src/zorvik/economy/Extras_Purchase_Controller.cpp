/*
 * Offers one bundle at a time and buys it on confirmation. The Buy methods all go through prepare,
 * which reads price and balance, then either opens the dialog or sends the player to the
 * store-redirect panel. The choice is kept in selectedOperation and selectedItem until
 * Confirm_Action passes it to the ExtrasManager's Work and closes the panel.
 */
#include "zorvik/economy/Extras_Purchase_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

void Extras_Purchase_Controller::describe(engine::ComponentTypeBuilder<Extras_Purchase_Controller>& type) {
  using E = Extras_Purchase_Controller;
  type.method("Buy_TimeSlowers_Bundle_A", &E::Buy_TimeSlowers_Bundle_A)
      .method("Buy_TimeSlowers_Bundle_B", &E::Buy_TimeSlowers_Bundle_B)
      .method("Buy_TimeSlowers_Bundle_C", &E::Buy_TimeSlowers_Bundle_C)
      .method("Buy_TimeSlowers_Bundle_D", &E::Buy_TimeSlowers_Bundle_D)
      .method("Buy_PathShowers_Bundle_A", &E::Buy_PathShowers_Bundle_A)
      .method("Buy_PathShowers_Bundle_B", &E::Buy_PathShowers_Bundle_B)
      .method("Buy_PathShowers_Bundle_C", &E::Buy_PathShowers_Bundle_C)
      .method("Buy_PathShowers_Bundle_D", &E::Buy_PathShowers_Bundle_D)
      .method("Confirm_Action", &E::Confirm_Action)
      .method("Close_Panel", &E::Close_Panel);
}

void Extras_Purchase_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.ExtrasPurchasePanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  diamondsCountTxt = UiTexts::find(&object(), "diamondsCountTxt");
  okBtnTxt = UiTexts::find(&object(), "okBtnTxt");
}

void Extras_Purchase_Controller::start() { UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23); }

void Extras_Purchase_Controller::prepare(ExtrasManagerClass::ExtrasManItem item) {
  const auto bundle = ExtrasManagerClass::bundle(item, Data_Vault::constants);
  const auto diamonds = LivesArithmetic::parseWhole(Data_Vault::playerData.diamonds);
  // Both numbers must be readable before anything is offered. The two single items have no bundle
  // and end here too.
  if (!bundle || !diamonds) {
    engine::log::error(
        "Extras_Purchase_Controller : \nthe bundle or the balance cannot be read; nothing offered");
    return;
  }
  // A second bundle asked for while the dialog shows or closes waits for it to be shut.
  if (isOpen()) return;
  // Set only after the check for an open dialog; otherwise a second request could change what
  // Confirm_Action buys while the text still names the first bundle.
  selectedOperation = ExtrasManagerClass::ExtrasManOperation::Buy;
  selectedItem = item;
  Item_Name = bundle->kind == ExtrasManagerClass::Kind::TimeSlowers ? "Time Slowers" : "Path Showers";
  Item_Count = bundle->count;
  Diamonds_Count = bundle->price;
  Game_Manager* gm = Game_Manager::existing();
  // A balance equal to the price is enough. With a price of 235 and 200 diamonds the message asks
  // for 235 - 200 = 35 more.
  if (*diamonds < Diamonds_Count) {
    const std::string msg = UiTexts::text("dKey_msgTxt_youNeed") + " \n" +
                            std::to_string(Diamonds_Count - *diamonds) + " " +
                            UiTexts::text("dKey_msgTxt_moreDiamonds");
    if (RedirectToStorePanel_Controller* redirect = gm ? gm->Controllers.RedirectToStorePanel.get() : nullptr)
      redirect->Activate("Diamonds", msg);
    else
      engine::log::warn("Extras_Purchase_Controller : \n{}", msg);
    return;
  }
  UiTexts::fixed(msgTxt,
                 UiTexts::text("dKey_msgTxt_youWillBeGetting") + " \n" + std::to_string(Item_Count) + " " +
                     Item_Name + " \n" + UiTexts::text("dKey_msgTxt_for") + " \n" +
                     std::to_string(Diamonds_Count) + " " + UiTexts::text("dKey_msgTxt_diamonds") + ".",
                 27);
  if (engine::ui::Text* t = diamondsCountTxt.get()) t->text = std::to_string(Diamonds_Count);
  // Cleared just before opening, so each opening allows one confirmation again.
  _confirmed = false;
  open();
}

void Extras_Purchase_Controller::Confirm_Action() {
  // Taps count for nothing until the panel is loaded, nor after the first accepted one.
  if (!PanelParts::isLoaded(_Animations_Controller) || _confirmed) return;
  // Set before the purchase and left set while the panel closes, which is what stops a second tap
  // from buying again.
  _confirmed = true;
  if (Game_Manager* gm = Game_Manager::existing(); gm && gm->ExtrasManager)
    gm->ExtrasManager->Work(selectedOperation, selectedItem);
  // The result of Work is not looked at: the dialog closes whether the purchase went through or
  // was refused.
  Close_Panel();
}

void Extras_Purchase_Controller::Close_Panel() { close(); }
