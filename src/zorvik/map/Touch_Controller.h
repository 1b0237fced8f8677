#pragma once
// The touch input of the legacy map: on the camera carrier, with Buttons_Controller. One
// finger scrolls and turns the map by its movement each frame and taps an unlocked button
// to open its level; two fingers pinch the camera's field of view.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class Camera;
}
class Buttons_Controller;
class LevelSelect_Panel_Controller;

class Touch_Controller : public engine::Component {
  ZK_COMPONENT(Touch_Controller)

 public:
  engine::ComponentHandle<engine::Camera> _camera;
  float moveSensitivityX = 15;
  float moveSensitivityY = 8;
  bool reversedDirections = true;
  float zoomSpeed = 0.5f;
  float normalZoom = 60;
  float minZoom = 40;
  float maxZoom = 80;
  engine::ObjectHandle Rotate_Cylinder;
  std::string Lock_1 = "Locked";
  bool Is_Enabled = true;
  bool Target_Hit = false;
  int Buttons_Mask = 0;
  float Cam_Ray_Length = 100;
  std::string Target_Name;
  bool Button_Pressed = false;
  std::string Touch_Moved_Tag = "OFF";
  engine::ComponentHandle<Buttons_Controller> _Buttons_Controller;
  engine::ComponentHandle<LevelSelect_Panel_Controller> _LevelSelect_Panel_Controller;
  float cameraMaxY = 2525;

  static void describe(engine::ComponentTypeBuilder<Touch_Controller>& type);
  void start() override;
  void update() override;

  void Set_Active(bool value) { Is_Enabled = value; }
  bool Check_Status() const { return Is_Enabled; }
  bool Invoke_RayCast();
};
