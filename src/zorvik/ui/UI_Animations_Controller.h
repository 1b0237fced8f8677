#pragma once
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

// Small operations bound to interface controls: a state machine's "isDisplayed" switch,
// showing or hiding an object, and opening a scene by build index. The argument forms are
// for code; the argument-free forms use the fields set in the scene.
class UI_Animations_Controller : public engine::Component {
  ZK_COMPONENT(UI_Animations_Controller)

 public:
  engine::ComponentHandle<engine::Animator> animator;
  engine::ObjectHandle panel;
  int sceneBuildIndex = -1;

  static void describe(engine::ComponentTypeBuilder<UI_Animations_Controller>& type);

  void EnableBoolInAnimator(engine::Animator* anim);
  void DisableBoolInAnimator(engine::Animator* anim);
  void Enable_Panel(engine::SceneObject* target);
  void Disable_Panel(engine::SceneObject* target);
  void NavigateTo(int scene);

  void EnableBoolInAnimator() { EnableBoolInAnimator(animator.get()); }
  void DisableBoolInAnimator() { DisableBoolInAnimator(animator.get()); }
  void Enable_Panel() { Enable_Panel(panel.get()); }
  void Disable_Panel() { Disable_Panel(panel.get()); }
  void NavigateTo() { NavigateTo(sceneBuildIndex); }
};
