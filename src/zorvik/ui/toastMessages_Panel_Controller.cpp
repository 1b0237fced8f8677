/*
 * Turns a message into a toast object. Both toastMessage overloads drop empty text, place the
 * panel among its siblings and leave the building to makeToast, which clones the template under
 * the holder and sets its text and fade times. awake has to find the holder first: without it
 * makeToast logs an error and returns null, and the message is not passed to DebugLog.
 */
#include "zorvik/ui/toastMessages_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/Fade_In_Out_UI_Object.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void toastMessages_Panel_Controller::describe(
    engine::ComponentTypeBuilder<toastMessages_Panel_Controller>& type) {
  type.field("messagePrefab", &toastMessages_Panel_Controller::messagePrefab);
}

void toastMessages_Panel_Controller::awake() {
  if (Game_Manager* manager = Game_Manager::Instance())
    manager->Controllers._toastMessages_Panel_Controller = this;
  if (engine::SceneObject* holder = Game_Manager::getChildGameObject(&object(), "messagesHolder"))
    messagesHolder = holder->handle();
}

engine::SceneObject* toastMessages_Panel_Controller::makeToast(const std::string& message, float fadeIn,
                                                               float still, float fadeOut, float delay) {
  engine::SceneObject* holder = messagesHolder.get();
  if (!holder) {
    engine::log::error("toastMessages_Panel_Controller : \nno messagesHolder; toast \"{}\" dropped", message);
    return nullptr;
  }
  engine::SceneObject* toast = world().instantiate(messagePrefab, nullptr, nullptr, holder);
  if (!toast) return nullptr;
  // Puts the copy at the holder's origin, unrotated and at scale 1, whatever transform the
  // template carried.
  toast->transform().setLocalPosition({0, 0, 0});
  toast->transform().setLocalEulerAngles({0, 0, 0});
  toast->transform().setLocalScale({1, 1, 1});
  UiTexts::fixed(UiTexts::find(toast, "msgTxt"), message, 20);
  auto* fade = toast->getComponent<Fade_In_Out_UI_Object>();
  // A template without a fade component gets one here, so the four times below have somewhere to
  // go.
  if (!fade) fade = &toast->addComponent<Fade_In_Out_UI_Object>();
  fade->FadeInDuration = fadeIn;
  fade->StillTime = still;
  fade->FadeOutDuration = fadeOut;
  fade->StartDelay = delay;
  toast->setActive(true);
  return toast;
}

void toastMessages_Panel_Controller::toastMessage(const std::string& _message) {
  if (_message.empty()) return;
  PanelParts::moveToNextToLast(object());
  if (!makeToast(_message, 1, 2, 1, 0)) return;
  PanelParts::moveToNextToLast(object());
  if (Game_Manager* manager = Game_Manager::existing()) manager->DebugLog("Toast Message : \n" + _message);
}

void toastMessages_Panel_Controller::toastMessage(const std::string& _message, float _startDelay,
                                                  float _fullDuration) {
  if (_message.empty()) return;
  PanelParts::moveToNextToLast(object());
  // A full duration of 4 gives 1 s in, 2 s still and 1 s out, the same as the short overload; the
  // start delay comes on top of it.
  engine::SceneObject* toast =
      makeToast(_message, 0.25f * _fullDuration, 0.5f * _fullDuration, 0.25f * _fullDuration, _startDelay);
  if (!toast) return;
  // Last among the holder's children, the newest toast is drawn over earlier ones that are still
  // alive.
  toast->setAsLastSibling();
  if (Game_Manager* manager = Game_Manager::existing()) manager->DebugLog("Toast Message : \n" + _message);
}
