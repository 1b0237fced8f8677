#pragma once
// The older bowl launcher: knows its bowl by number (from "Bowl_" + number in its parent's
// name, or its grandparent's under a "Cylinder") and acts while that bowl is active.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "zorvik/level/TapGesture.h"

class Fire_The_Egg : public engine::Component {
  ZK_COMPONENT(Fire_The_Egg)

 public:
  static void describe(engine::ComponentTypeBuilder<Fire_The_Egg>& type);

  int Local_Bowl_Number = 0;
  int Active_Bowl_Number = 0;
  bool Raycast_Object_Hit = false;
  std::string Bowl_Name;
  float verticalForce = 5500;

  void start() override;
  void update() override;

 private:
  // Both interface tests ask whether the pointer or any touch is over a widget.
  TapGesture _gesture{TapGesture::UiTest::AnyPointer};
};
