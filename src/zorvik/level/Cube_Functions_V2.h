#pragma once
// The cube events of Cube_Functions, on a child (the one with the animator) acting on the
// cube above it.
#include "zorvik/level/Cube_Functions.h"

class Cube_Functions_V2 : public Cube_Functions {
  ZK_COMPONENT(Cube_Functions_V2)

 public:
  static void describe(engine::ComponentTypeBuilder<Cube_Functions_V2>& type);

  engine::SceneObject* cube() const override;
};
