/*
 * Replaces the glide step of the moving-camera arrows, so that the ground travels and the camera
 * stays put. The base class still times the glide, handles drags and toggles the arrows; this
 * class keeps the ground's target height between steps.
 */
#include "zorvik/map/Fast_Forwarding_Buttons_Controller_Fixed_Cam.h"

#include "engine/object/SceneObject.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/map/Buttons_Controller.h"

void Fast_Forwarding_Buttons_Controller_Fixed_Cam::describe(
    engine::ComponentTypeBuilder<Fast_Forwarding_Buttons_Controller_Fixed_Cam>& type) {
  using F = Fast_Forwarding_Buttons_Controller_Fixed_Cam;
  using Base = Fast_Forwarding_Buttons_Controller_Moving_Cam;
  // A pointer to an inherited member has the base class as its type, so each is cast to this class
  // to match the builder's component type.
  type.field("groundGroup", &F::groundGroup)
      .field("upButton", static_cast<engine::ObjectHandle F::*>(&Base::upButton))
      .field("downButton", static_cast<engine::ObjectHandle F::*>(&Base::downButton))
      .field("cameraTransform", static_cast<engine::ObjectHandle F::*>(&Base::cameraTransform))
      .field("cameraCylinderTransform",
             static_cast<engine::ObjectHandle F::*>(&Base::cameraCylinderTransform))
      .field("_Buttons_Controller",
             static_cast<engine::ComponentHandle<Buttons_Controller> F::*>(&Base::_Buttons_Controller))
      .method("Lerp_Back", static_cast<void (F::*)()>(&Base::Lerp_Back));
}

void Fast_Forwarding_Buttons_Controller_Fixed_Cam::glideStep(float a, float startButtonY) {
  engine::SceneObject* ground = groundGroup.get();
  if (!ground) return;
  // The target is kept between steps because the ground moves while startButtonY does not;
  // measuring again midway would shift it. With the ground at 0, the camera at 10, an offset of 40
  // and the button at 250, the target is 0 + 10 + 40 - 250 = -200, which brings the button to 50.
  if (!_targetSet || a <= 0) {
    // Where the ground must go for the button to end at the camera's height plus the offset.
    _groundTarget =
        ground->transform().position().y + (camera()->transform().position().y + Cam_Y_Offset - startButtonY);
    _targetSet = true;
  }
  engine::Vec3 p = ground->transform().position();
  p.y += a * (_groundTarget - p.y);
  ground->transform().setPosition(p);
  engine::SceneObject* b = latestButton();
  if (engine::SceneObject* cyl = cameraCylinderTransform.get(); cyl && b)
    cyl->transform().setRotation(
        level_math::slerp(cyl->transform().rotation(), b->transform().rotation(), a));
  if (a >= 1) _targetSet = false;
}
