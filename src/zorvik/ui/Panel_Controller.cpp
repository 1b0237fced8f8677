/*
 * Passes the common panel operations on to the animation controller on "Content". open(), Hide()
 * and UnHide() attach it first if that has not happened yet, while close() acts only on one
 * already attached. The static reads accept any component and search for "Content" on each call,
 * so they do not depend on the fields kept here.
 */
#include "zorvik/ui/Panel_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

namespace {

engine::SceneObject* contentOf(const engine::Component& controller) {
  return controller.object().findDescendant("Content");
}

}  // namespace

void Panel_Controller::Add_Animation_Controller() {
  PanelParts::attach(object(), _content, _Animations_Controller, _isAnimation_Controller_Added);
}

void Panel_Controller::open() {
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (_Animations_Controller) _Animations_Controller->LoadPanel();
}

void Panel_Controller::close() {
  if (_Animations_Controller) _Animations_Controller->UnLoadPanel();
}

void Panel_Controller::closeNow() {
  // Routines are stopped first, so none of them goes on working on a panel that has been closed.
  stopAllRoutines();
  if (_Animations_Controller) _Animations_Controller->closeNow();
}

void Panel_Controller::Hide() {
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (_content) _content->setActive(false);
}

void Panel_Controller::UnHide() {
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (_content) _content->setActive(true);
}

bool Panel_Controller::isOpen() const { return isOpen(*this); }

bool Panel_Controller::isOpen(const engine::Component& controller) {
  engine::SceneObject* content = contentOf(controller);
  if (!content) return controller.isActiveAndEnabled();
  if (!content->activeInHierarchy()) return false;
  auto* animations = content->getComponent<UI_Panel_Animations_Controller>();
  // Active content without an animation controller counts as open. With one, it must also be
  // loaded or have its animation running.
  return !animations || animations->isLoaded || animations->_isRunning;
}

bool Panel_Controller::isShowing(const engine::Component& controller) {
  engine::SceneObject* content = contentOf(controller);
  return content ? content->activeInHierarchy() : controller.object().activeInHierarchy();
}
