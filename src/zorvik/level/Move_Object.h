#pragma once
// Moves its object in a straight line along one of its own axes at Speed units per second,
// every fixed physics step. It never pauses (a time scale of 0 still stops it).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Move_Object : public engine::Component {
  ZK_COMPONENT(Move_Object)

 public:
  enum class Axis { X_Plus = 0, X_Minus = 1, Y_Plus = 2, Y_Minus = 3, Z_Plus = 4, Z_Minus = 5 };

  static void describe(engine::ComponentTypeBuilder<Move_Object>& type);

  Axis Direction = Axis::Z_Plus;
  float Speed = 10;

  void fixedUpdate() override;
};
