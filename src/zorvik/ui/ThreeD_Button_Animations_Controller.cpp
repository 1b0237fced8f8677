/*
 * Scales a 3D button on press and release. Both movements are measured from InitialScale, which
 * awake() records, and not from the current scale, so repeated presses do not add up. While
 * _isReleasing is set, new presses and releases are ignored until the bounce has finished or
 * onDisable() has cut it off.
 */
#include "zorvik/ui/ThreeD_Button_Animations_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/ui/ScaleTween.h"

void ThreeD_Button_Animations_Controller::describe(
    engine::ComponentTypeBuilder<ThreeD_Button_Animations_Controller>& type) {
  type.field("autoAddTrigger", &ThreeD_Button_Animations_Controller::autoAddTrigger)
      .method("Press_Animation", &ThreeD_Button_Animations_Controller::Press_Animation)
      .method("Release_Animation", &ThreeD_Button_Animations_Controller::Release_Animation);
}

void ThreeD_Button_Animations_Controller::awake() { InitialScale = transform().localScale(); }

// The engine hands pointer presses on a 3D object to its components, so the trigger the
// scene author asks for with autoAddTrigger is these two messages.
void ThreeD_Button_Animations_Controller::onPointerDown() {
  // Without autoAddTrigger the pointer does nothing here, and the two animation methods have to be
  // called from elsewhere.
  if (autoAddTrigger && isActiveAndEnabled()) Press_Animation();
}

void ThreeD_Button_Animations_Controller::onPointerUp() {
  if (autoAddTrigger && isActiveAndEnabled()) Release_Animation();
}

void ThreeD_Button_Animations_Controller::Press_Animation() {
  if (_isReleasing) return;
  Scale_Factor = 0.95f;
  // An initial scale of 2 gives 1.9, however often the press is repeated.
  transform().setLocalScale(InitialScale * Scale_Factor);
}

void ThreeD_Button_Animations_Controller::Release_Animation() {
  if (_isReleasing) return;
  startRoutine(releaseRoutine(engine::ComponentHandle<ThreeD_Button_Animations_Controller>(this)));
}

engine::Routine ThreeD_Button_Animations_Controller::releaseRoutine(
    engine::ComponentHandle<ThreeD_Button_Animations_Controller> self) {
  ThreeD_Button_Animations_Controller* c = self.get();
  if (!c) co_return;
  c->_isReleasing = true;
  const engine::Vec3 initial = c->InitialScale;
  const engine::ObjectHandle o = c->object().handle();
  // From a pressed 0.95 of the initial scale the legs go to 1.1, 0.95 and 1, in 0.1, 0.2 and 0.2
  // s, so 0.5 s in all. They use copies of the handle and the scale, so they do not need the
  // component while they wait.
  co_await ScaleTween::leg(o, initial * 1.1f, 0.1, false);
  co_await ScaleTween::leg(o, initial * 0.95f, 0.2, false);
  co_await ScaleTween::leg(o, initial, 0.2, false);
  if (!(c = self.get())) co_return;
  c->transform().setLocalScale(initial);
  c->_isReleasing = false;
}

void ThreeD_Button_Animations_Controller::onDisable() {
  stopAllRoutines();
  // The stopped routine can no longer clear the flag itself; left set, it would block later
  // presses. The scale is restored for the same reason.
  _isReleasing = false;
  transform().setLocalScale(InitialScale);
}
