#pragma once
// A bowl that slides left and right for ever: Shift_Distance each way from where it starts,
// at Smoothing units per second, first to a side picked at random. Every fixed physics step;
// it never pauses. The pick is seeded from the object's name, so a level replays alike.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"

class Bowl_Horizontal_Motion : public engine::Component {
  ZK_COMPONENT(Bowl_Horizontal_Motion)

 public:
  static void describe(engine::ComponentTypeBuilder<Bowl_Horizontal_Motion>& type);

  engine::Vec3 Initial_Position{0, 0, 0};
  std::string First_Direction;
  float Shift_Distance = 20;
  float Smoothing = 5;
  engine::Vec3 Bowl_Future_Position_1{0, 0, 0};
  engine::Vec3 Bowl_Future_Position_2{0, 0, 0};
  bool Trip_1 = false;
  bool Trip_2 = false;

  void start() override;
  void fixedUpdate() override;

 private:
  // One leg towards `target`; true once x has reached or passed it.
  bool travel(const engine::Vec3& target);
};
