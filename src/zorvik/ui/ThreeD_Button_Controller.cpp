/*
 * Polls the primary button once per frame and inverts the animator's own flag, so no second copy
 * of the state is kept here.
 */
#include "zorvik/ui/ThreeD_Button_Controller.h"

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"

void ThreeD_Button_Controller::start() { _Animator = object().getComponent<engine::Animator>(); }

void ThreeD_Button_Controller::update() {
  auto* input = world().service<engine::Input>();
  if (!input || !_Animator) return;
  if (input->getMouseButtonUp(0)) _Animator->setBool("isPressed", !_Animator->getBool("isPressed"));
}
