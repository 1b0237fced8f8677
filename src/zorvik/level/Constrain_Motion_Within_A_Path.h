#pragma once
// Keeps its object inside the box spanned by a two-point path (point 0 holds the smaller
// local coordinates on every axis).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class RigidBody;
}
class Ping_Bong_Path_Definition;

class Constrain_Motion_Within_A_Path : public engine::Component {
  ZK_COMPONENT(Constrain_Motion_Within_A_Path)

 public:
  static void describe(engine::ComponentTypeBuilder<Constrain_Motion_Within_A_Path>& type);

  engine::ComponentHandle<Ping_Bong_Path_Definition> _Path;
  int Num_Of_Points = 0;
  engine::ComponentHandle<engine::RigidBody> _Rigidbody;

  void awake() override;
  void start() override;
  void update() override;
};
