#pragma once
// A bowl on a two-point rail, pushed from point 0 to point 1 by a burst collider named
// OtherColliderName (see AirRailReceiver). With eggOnboard it only reacts while its bowl is
// the active one (the player's egg rides in it).
#include <string>

#include "zorvik/level/AirRailReceiver.h"

class AddMotion_By_One_Air_Blower : public AirRailReceiver {
  ZK_COMPONENT(AddMotion_By_One_Air_Blower)

 public:
  static void describe(engine::ComponentTypeBuilder<AddMotion_By_One_Air_Blower>& type);

  std::string OtherColliderName = "Air_Blower_Box_Collider";
  engine::Vec3 Distance_Vector_1{0, 0, 0};
  float Time_Buffer = 0;
  bool Time_Switch = true;
  bool eggOnboard = false;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
};
