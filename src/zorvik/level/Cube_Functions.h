#pragma once
// Animation events of a cube that rescales itself: hide it, or set its local scale to 5, 1
// or 3 on every axis.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Cube_Functions : public engine::Component {
  ZK_COMPONENT(Cube_Functions)

 public:
  static void describe(engine::ComponentTypeBuilder<Cube_Functions>& type);

  void Button_Hide();
  void Scale_Up();
  void Scale_Down();
  void Normal_Scale();

  // The object the events act on: the cube itself.
  virtual engine::SceneObject* cube() const;
};
