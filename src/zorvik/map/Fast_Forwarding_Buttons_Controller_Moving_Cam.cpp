/*
 * Toggles the up and down arrows by comparing the camera's height with that of the latest unlocked
 * button, and glides back to that button on request. Nothing runs until findButton succeeds, which
 * sets enableUpdate. Lerp_Back then starts a routine that works out a fraction each frame and
 * hands it to the virtual glideStep, so a variant changes what moves without touching timing or
 * cancelling.
 */
#include "zorvik/map/Fast_Forwarding_Buttons_Controller_Moving_Cam.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/map/Buttons_Controller.h"

void Fast_Forwarding_Buttons_Controller_Moving_Cam::describe(
    engine::ComponentTypeBuilder<Fast_Forwarding_Buttons_Controller_Moving_Cam>& type) {
  using F = Fast_Forwarding_Buttons_Controller_Moving_Cam;
  type.field("upButton", &F::upButton)
      .field("downButton", &F::downButton)
      .field("cameraTransform", &F::cameraTransform)
      .field("cameraCylinderTransform", &F::cameraCylinderTransform)
      .field("_Buttons_Controller", &F::_Buttons_Controller)
      .field("Cam_Y_Offset", &F::Cam_Y_Offset)
      .field("Distance_Shift", &F::Distance_Shift)
      .field("timeTakenDuringLerp", &F::timeTakenDuringLerp)
      .method("Lerp_Back", &F::Lerp_Back);
}

engine::SceneObject* Fast_Forwarding_Buttons_Controller_Moving_Cam::camera() const {
  return cameraTransform ? cameraTransform.get() : &object();
}

engine::SceneObject* Fast_Forwarding_Buttons_Controller_Moving_Cam::latestButton() const {
  return _Buttons_Controller ? _Buttons_Controller->Get_Latest_UnlockedLevel_Transform() : nullptr;
}

bool Fast_Forwarding_Buttons_Controller_Moving_Cam::findButton() {
  engine::SceneObject* b = latestButton();
  if (!b) return false;
  // The height is stored before enableUpdate is set, as update and Lerp_Back rely on it once the
  // flag is on.
  buttonHeight = b->transform().position().y;
  enableUpdate = true;
  return true;
}

void Fast_Forwarding_Buttons_Controller_Moving_Cam::start() { findButton(); }

// The button controller may start after this one: asked again after each physics step.
void Fast_Forwarding_Buttons_Controller_Moving_Cam::fixedUpdate() {
  if (!enableUpdate) findButton();
}

void Fast_Forwarding_Buttons_Controller_Moving_Cam::update() {
  if (!enableUpdate) return;
  // Read again each frame because the button itself can move, as it does when the ground group is
  // what glides. If the button is gone, the last known height is used.
  if (engine::SceneObject* b = latestButton()) buttonHeight = b->transform().position().y;
  const float view = camera()->transform().position().y + Cam_Y_Offset;
  // With the camera at 500, an offset of 40 and the button at 400, the view is 540 and the gap
  // 140, above the default shift of 100, so the down arrow shows. A gap of exactly 100 shows
  // neither.
  if (downButton) downButton->setActive(view - buttonHeight > Distance_Shift);
  if (upButton) upButton->setActive(buttonHeight - view > Distance_Shift);
}

void Fast_Forwarding_Buttons_Controller_Moving_Cam::Lerp_Back() {
  if (!enableUpdate || _isLerping) return;
  startRoutine(glide(engine::ComponentHandle<Fast_Forwarding_Buttons_Controller_Moving_Cam>(this)));
}

void Fast_Forwarding_Buttons_Controller_Moving_Cam::glideStep(float a, float /*startButtonY*/) {
  engine::SceneObject* cam = camera();
  // The target also pulls x and z to 0, so the moved object must be one that belongs on that axis,
  // such as a carrier. A button at 400 gives a height of 360.
  const engine::Vec3 target{0, buttonHeight - Cam_Y_Offset, 0};
  // The fraction applies to the distance still left, not to the whole path, so the steps compound
  // and the camera arrives well before the time is up; a = 1 closes what remains.
  cam->transform().setPosition(cam->transform().position() + a * (target - cam->transform().position()));
  engine::SceneObject* b = latestButton();
  if (engine::SceneObject* cyl = cameraCylinderTransform.get(); cyl && b)
    cyl->transform().setRotation(
        level_math::slerp(cyl->transform().rotation(), b->transform().rotation(), a));
}

engine::Routine Fast_Forwarding_Buttons_Controller_Moving_Cam::glide(
    engine::ComponentHandle<Fast_Forwarding_Buttons_Controller_Moving_Cam> self) {
  // The routine holds a handle and resolves it again after every wait, since the component may be
  // destroyed between frames.
  Fast_Forwarding_Buttons_Controller_Moving_Cam* c = self.get();
  if (!c) co_return;
  c->_isLerping = true;
  const double start = c->time().time();
  // Taken once, before anything moves, because buttonHeight follows the button during a glide that
  // moves the ground.
  const float startButtonY = c->buttonHeight;
  float a = 0;
  while (a < 1) {
    co_await engine::NextFrame{};
    if (!(c = self.get())) co_return;
    Game_Manager* gm = Game_Manager::existing();
    // Leaving the loop, rather than the routine, still clears _isLerping below, so a later tap can
    // start a new glide.
    if (gm && gm->isDragging) break;
    a = std::clamp(level_math::progress(c->time().time() - start, c->timeTakenDuringLerp), 0.0f, 1.0f);
    c->glideStep(a, startButtonY);
  }
  c->_isLerping = false;
}
