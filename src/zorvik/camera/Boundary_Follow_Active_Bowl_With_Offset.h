#pragma once
// A marker that sits on the active bowl (after one physics step, so the level has named it).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Boundary_Follow_Active_Bowl_With_Offset : public engine::Component {
  ZK_COMPONENT(Boundary_Follow_Active_Bowl_With_Offset)

 public:
  static void describe(engine::ComponentTypeBuilder<Boundary_Follow_Active_Bowl_With_Offset>& type);

  engine::ObjectHandle Active_Bowl_GameObject;
  bool EnableUpdate = false;
  engine::Vec3 Offset{0, 0, 0};
  float Speed = 100;

  void start() override;
  void update() override;

 private:
  engine::Routine begin();
  void follow();
};
