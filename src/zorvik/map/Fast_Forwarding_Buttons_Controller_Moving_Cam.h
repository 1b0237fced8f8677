#pragma once
// The fast-forward arrows of the legacy map: shown when the camera is more than
// Distance_Shift above or below the latest unlocked level's button (found through
// Buttons_Controller), and a 5-second glide back that a drag cancels. The fixed-camera
// form moves the world's ground group instead of the camera.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

class Buttons_Controller;

class Fast_Forwarding_Buttons_Controller_Moving_Cam : public engine::Component {
  ZK_COMPONENT(Fast_Forwarding_Buttons_Controller_Moving_Cam)

 public:
  engine::ObjectHandle upButton;
  engine::ObjectHandle downButton;
  engine::ObjectHandle cameraTransform;  // the camera (or its carrier); this object when unset
  engine::ObjectHandle cameraCylinderTransform;
  engine::ComponentHandle<Buttons_Controller> _Buttons_Controller;
  float Cam_Y_Offset = 40;
  float Distance_Shift = 100;
  float timeTakenDuringLerp = 5;
  float buttonHeight = 0;
  bool enableUpdate = false;
  bool _isLerping = false;

  static void describe(engine::ComponentTypeBuilder<Fast_Forwarding_Buttons_Controller_Moving_Cam>& type);
  void start() override;
  void fixedUpdate() override;
  void update() override;
  void Lerp_Back();

 protected:
  engine::SceneObject* camera() const;
  engine::SceneObject* latestButton() const;
  // The glide's step at fraction a: moves what the variant moves.
  virtual void glideStep(float a, float startButtonY);

 private:
  bool findButton();
  static engine::Routine glide(engine::ComponentHandle<Fast_Forwarding_Buttons_Controller_Moving_Cam> self);
};
