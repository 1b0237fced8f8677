/*
 * Opens the message dialog with the words its caller passes in and closes it again through the
 * animation controller. awake() puts the panel in the manager's Controllers, which is how other
 * code reaches it, and finds its two texts.
 */
#include "zorvik/ui/PopUp_Panel_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

void PopUp_Panel_Controller::describe(engine::ComponentTypeBuilder<PopUp_Panel_Controller>& type) {
  type.method("Close_Panel", &PopUp_Panel_Controller::Close_Panel);
}

void PopUp_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.PopupPanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  okBtnTxt = UiTexts::find(&object(), "okBtnTxt");
}

void PopUp_Panel_Controller::start() { UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23); }

void PopUp_Panel_Controller::Activate(const std::string& _text) {
  // Activate() may come before awake() has added the animation controller, so it is added here if
  // still absent.
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  UiTexts::fixed(msgTxt, _text, 27);
  if (_Animations_Controller)
    _Animations_Controller->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Enabled, true,
                                      true);
}

void PopUp_Panel_Controller::Close_Panel() {
  // Leaves the active-dialog list that Activate() joined, so the two calls have to stay paired.
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Enabled,
                                        true);
}
