/*
 * Carries out small interface actions on an animator, a scene object or the scene manager. The
 * argument-free overloads resolve the handles or index set in the scene and pass them to the
 * overloads here, so a target that is unset or gone arrives as null and is checked in each
 * operation. A missing animator or a bad scene index is logged, while a missing panel is ignored
 * silently.
 */
#include "zorvik/ui/UI_Animations_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"

void UI_Animations_Controller::describe(engine::ComponentTypeBuilder<UI_Animations_Controller>& type) {
  using C = UI_Animations_Controller;
  // These method names are overloaded, so the casts select the argument-free form; a bare member
  // pointer would be ambiguous.
  type.field("animator", &C::animator)
      .field("panel", &C::panel)
      .field("sceneBuildIndex", &C::sceneBuildIndex)
      .method("EnableBoolInAnimator", static_cast<void (C::*)()>(&C::EnableBoolInAnimator))
      .method("DisableBoolInAnimator", static_cast<void (C::*)()>(&C::DisableBoolInAnimator))
      .method("Enable_Panel", static_cast<void (C::*)()>(&C::Enable_Panel))
      .method("Disable_Panel", static_cast<void (C::*)()>(&C::Disable_Panel))
      .method("NavigateTo", static_cast<void (C::*)()>(&C::NavigateTo));
}

void UI_Animations_Controller::EnableBoolInAnimator(engine::Animator* anim) {
  if (anim)
    anim->setBool("isDisplayed", true);
  else
    engine::log::error("UI_Animations_Controller : \nno animator to enable");
}

void UI_Animations_Controller::DisableBoolInAnimator(engine::Animator* anim) {
  if (Game_Manager* manager = Game_Manager::existing()) manager->DebugLog("disaple clicked");
  if (anim)
    anim->setBool("isDisplayed", false);
  else
    engine::log::error("UI_Animations_Controller : \nno animator to disable");
}

void UI_Animations_Controller::Enable_Panel(engine::SceneObject* target) {
  if (target) target->setActive(true);
}

void UI_Animations_Controller::Disable_Panel(engine::SceneObject* target) {
  if (target) target->setActive(false);
}

void UI_Animations_Controller::NavigateTo(int scene) {
  auto* scenes = world().service<engine::SceneManager>();
  // With three scenes in the build list, 0 to 2 pass and 3 is refused, as is the field's default
  // of -1.
  if (!scenes || scene < 0 || scene >= static_cast<int>(scenes->buildList().size())) {
    engine::log::error("UI_Animations_Controller : \nno scene with build index {}", scene);
    return;
  }
  scenes->loadSceneAsync(scenes->buildList()[static_cast<std::size_t>(scene)]);
}
