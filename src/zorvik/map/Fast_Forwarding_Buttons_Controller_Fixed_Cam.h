#pragma once
// The fast-forward arrows of the fixed-camera legacy map: the camera stands still, the
// glide moves the ground group (which carries the buttons) until the latest level's button
// stands Cam_Y_Offset above the camera's height, as the arrows measure it.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/map/Fast_Forwarding_Buttons_Controller_Moving_Cam.h"

class Fast_Forwarding_Buttons_Controller_Fixed_Cam : public Fast_Forwarding_Buttons_Controller_Moving_Cam {
  ZK_COMPONENT(Fast_Forwarding_Buttons_Controller_Fixed_Cam)

 public:
  engine::ObjectHandle groundGroup;

  static void describe(engine::ComponentTypeBuilder<Fast_Forwarding_Buttons_Controller_Fixed_Cam>& type);

 protected:
  void glideStep(float a, float startButtonY) override;

 private:
  bool _targetSet = false;
  float _groundTarget = 0;
};
