/*
 * Shrinks a button on press and plays a two-step bounce on release. Each scale is computed from
 * the InitialScale stored in awake, not from the current scale, so repeated presses do not add up.
 * While the bounce runs, _isRunning keeps Press and Release from disturbing it.
 */
#include "zorvik/ui/UI_Button_Animations_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/ui/ScaleTween.h"

void UI_Button_Animations_Controller::describe(
    engine::ComponentTypeBuilder<UI_Button_Animations_Controller>& type) {
  type.method("Press", &UI_Button_Animations_Controller::Press)
      .method("Release", &UI_Button_Animations_Controller::Release);
}

void UI_Button_Animations_Controller::awake() {
  InitialScale = transform().localScale();
  _Shadow = object().getComponent<engine::ui::Shadow>();
}

void UI_Button_Animations_Controller::setShadow(bool on) {
  if (_Shadow) _Shadow->setEnabled(on);
}

void UI_Button_Animations_Controller::Press() {
  if (_isRunning) return;
  Scale_Factor = 0.95f;
  transform().setLocalScale(InitialScale * Scale_Factor);
  setShadow(false);
}

void UI_Button_Animations_Controller::Release() {
  // Comes before the busy check so that a release during the bounce still leaves the shadow on.
  setShadow(true);
  if (_isRunning) return;
  startRoutine(releaseRoutine(engine::ComponentHandle<UI_Button_Animations_Controller>(this)));
}

engine::Routine UI_Button_Animations_Controller::releaseRoutine(
    engine::ComponentHandle<UI_Button_Animations_Controller> self) {
  UI_Button_Animations_Controller* c = self.get();
  if (!c) co_return;
  c->_isRunning = true;
  const engine::Vec3 initial = c->InitialScale;
  c->transform().setLocalScale(initial * 0.95f);
  co_await ScaleTween::leg(c->object().handle(), initial * 1.05f, 0.1, true);
  // The component can be destroyed during the wait, so the handle is resolved again before the
  // pointer is used.
  if (!(c = self.get())) co_return;
  co_await ScaleTween::leg(c->object().handle(), initial, 0.2, true);
  if (!(c = self.get())) co_return;
  c->transform().setLocalScale(initial);
  c->_isRunning = false;
}

void UI_Button_Animations_Controller::onDisable() {
  stopAllRoutines();
  // A stopped routine never reaches its own reset, and a flag left true would block later presses.
  _isRunning = false;
  transform().setLocalScale(InitialScale);
  setShadow(true);
}
