#pragma once
// On a grandchild of a numbered bowl: once that bowl is the active one, waits 2 s of game
// time and then turns its object a quarter about its own y axis, one degree per frame.
// Does not check the pause.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Rotate_The_Cylinder : public engine::Component {
  ZK_COMPONENT(Rotate_The_Cylinder)

 public:
  static void describe(engine::ComponentTypeBuilder<Rotate_The_Cylinder>& type);

  float Rotation_Degrees = -90;  // kept for scene files; the turn is always a quarter
  int Active_Bowl_Number = 0;
  int Path_Number = 0;
  int Total_Rotation = 0;
  int Seconds = 3;  // kept for scene files; the wait is always 2 s
  float Start_Time = 0;
  std::string Lock_1 = "OFF";
  engine::ObjectHandle Active_Bowl_GameObject;

  void start() override;
  void update() override;

 private:
  bool _missingReported = false;
};
