#pragma once
// The bowl launcher: a tap tosses the egg resting in this bowl straight up with
// verticalForce (a force held for one physics step), while this bowl is the active one.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/TapGesture.h"

class Fire_The_Egg_V2 : public engine::Component {
  ZK_COMPONENT(Fire_The_Egg_V2)

 public:
  static void describe(engine::ComponentTypeBuilder<Fire_The_Egg_V2>& type);

  engine::ObjectHandle Active_Bowl_GameObject;
  bool Raycast_Object_Hit = false;
  std::string Bowl_Name;
  float verticalForce = 5500;
  bool _audioSwitch = true;

  // Tosses the resting egg now (the tap's effect).
  void toss();

  void update() override;

 private:
  TapGesture _gesture;
};
