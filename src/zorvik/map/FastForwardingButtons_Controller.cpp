/*
 * Shows and hides the two map arrows and passes their tap on to the map camera. In awake the
 * component registers itself with Game_Manager and looks up an animator under each arrow; the
 * load, unload and query calls all pick theirs through one selector. An arrow without an animator
 * makes those calls do nothing, and the query answers false.
 */
#include "zorvik/map/FastForwardingButtons_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/map/Mouse_Controller_Moving_Cam.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

void FastForwardingButtons_Controller::describe(
    engine::ComponentTypeBuilder<FastForwardingButtons_Controller>& type) {
  type.method("FF_Action", &FastForwardingButtons_Controller::FF_Action);
}

void FastForwardingButtons_Controller::awake() {
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.FastForwardingButtonsPanel = this;
  upBtn = Game_Manager::getChildGameObject(&object(), "upBtn");
  downBtn = Game_Manager::getChildGameObject(&object(), "downBtn");
  // The handle stays empty when the child object is not found, and animator then hands its callers
  // a null that they check.
  if (upBtn) FF_Up_Animator = upBtn->getComponentInChildren<UI_Panel_Animations_Controller>(true);
  if (downBtn) FF_Down_Animator = downBtn->getComponentInChildren<UI_Panel_Animations_Controller>(true);
}

UI_Panel_Animations_Controller* FastForwardingButtons_Controller::animator(buttonsEnum b) const {
  return b == buttonsEnum::Up ? FF_Up_Animator.get() : FF_Down_Animator.get();
}

void FastForwardingButtons_Controller::LoadButton(buttonsEnum _buttons) {
  if (UI_Panel_Animations_Controller* a = animator(_buttons))
    a->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Disabled);
}

void FastForwardingButtons_Controller::UnLoadButton(buttonsEnum _buttons) {
  UI_Panel_Animations_Controller* a = animator(_buttons);
  // Only a loaded arrow is unloaded, so repeated calls do not replay the closing. LoadButton makes
  // no such check; a caller that wants one can ask IsButtonLoaded first.
  if (a && a->isLoaded) a->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Disabled);
}

bool FastForwardingButtons_Controller::IsButtonLoaded(buttonsEnum _buttons) const {
  const UI_Panel_Animations_Controller* a = animator(_buttons);
  return a && a->isLoaded;
}

void FastForwardingButtons_Controller::FF_Action() {
  Game_Manager* m = Game_Manager::existing();
  // Both directions share this action, as it takes no argument telling which arrow was tapped.
  if (Mouse_Controller_Moving_Cam* mouse = m ? m->Controllers.Mouse.get() : nullptr)
    mouse->FF_Action();
  else
    engine::log::warn("FastForwardingButtons_Controller : \nno map camera registered; FF_Action skipped");
}
