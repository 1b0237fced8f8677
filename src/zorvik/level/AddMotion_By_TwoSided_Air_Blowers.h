#pragma once
// A bowl on a two-point rail pushed both ways: the first burst collider pushes it towards
// point 1, the second back towards point 0 (see AirRailReceiver). No ready flags, no slide.
#include <string>

#include "zorvik/level/AirRailReceiver.h"

class AddMotion_By_TwoSided_Air_Blowers : public AirRailReceiver {
  ZK_COMPONENT(AddMotion_By_TwoSided_Air_Blowers)

 public:
  static void describe(engine::ComponentTypeBuilder<AddMotion_By_TwoSided_Air_Blowers>& type);

  std::string Collider_1_Name = "Air_Burst_Box_Collider_1";
  std::string Collider_2_Name = "Air_Burst_Box_Collider_2";
  engine::Vec3 Distance_Vector_1{0, 0, 0};
  engine::Vec3 Distance_Vector_2{0, 0, 0};

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 protected:
  bool slidesBack() const override { return false; }
};
