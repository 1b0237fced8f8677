#pragma once
// Tornados that appear in front of the camera: a zigzag one first after Start_Delay_1 and
// then every ReloadTime_1 (with Activate_1), a circular one once after Start_Delay_3 (with
// Activate_3) that then keeps following the camera object. None once the level is over.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/TemplateRef.h"

class Tornados_Controller : public engine::Component {
  ZK_COMPONENT(Tornados_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<Tornados_Controller>& type);

  engine::ObjectHandle CameraGameobject;
  engine::TemplateRef Small_Zigzag_1;
  engine::TemplateRef Circular_1;
  bool Activate_1 = false;
  float ReloadTime_1 = 30;
  float Start_Delay_1 = 10;
  bool Activate_3 = false;
  float Start_Delay_3 = 5;
  engine::ObjectHandle Circular_Clone;

  void Create_Zigzag_Tornado();
  void Create_Circular_Tornado();

  void start() override;
  void update() override;

 private:
  engine::SceneObject* create(const engine::TemplateRef& tornado, const char* schedule);
};
