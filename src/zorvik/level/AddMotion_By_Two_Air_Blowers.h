#pragma once
// A bowl on a three-point rail climbed in two pushes: the first burst collider pushes it to
// point 1, the second from there to point 2 (see AirRailReceiver). The ready flags keep the
// order: push 1 is allowed at the start and again while sliding back towards point 0; push 2
// once point 1 is reached and again while sliding back from point 2.
#include <string>

#include "zorvik/level/AirRailReceiver.h"

class AddMotion_By_Two_Air_Blowers : public AirRailReceiver {
  ZK_COMPONENT(AddMotion_By_Two_Air_Blowers)

 public:
  static void describe(engine::ComponentTypeBuilder<AddMotion_By_Two_Air_Blowers>& type);

  std::string Collider_1_Name = "Air_Burst_Box_Collider_1";
  std::string Collider_2_Name = "Air_Burst_Box_Collider_2";
  engine::Vec3 Distance_Vector_1{0, 0, 0};
  engine::Vec3 Distance_Vector_2{0, 0, 0};
  bool eggOnboard = false;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 protected:
  void onLocked(int k) override;
  void onGravityTimeout(int k) override;
  void whileSliding(int k) override;
  bool chainsSlides() const override { return true; }
};
