#pragma once
// Moves its object (a prop, a bowl or a travelling camera point) once along a scripted path:
// when ActivatingGameObject becomes the active bowl, it disables firing, waits
// TimeoutBeforeStart seconds of real time and glides from point to point (point 0 is where
// it starts), LerpTimeBetweenPoints seconds of real time each, then allows firing again.
// It stands still while play is paused, and waits while a catch-and-flip bowl beside it is
// not upright. Without a path it stays inert.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Direct_Path_Definition;
class Catch_And_Flip;

class Follow_Cinema_Path : public engine::Component {
  ZK_COMPONENT(Follow_Cinema_Path)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Cinema_Path>& type);

  // The parent name that starts the motion whatever bowl is active.
  static constexpr const char* kIgnitorParent = "V2_Bowl_With_PathIgnitor";

  engine::ComponentHandle<Direct_Path_Definition> CinemaPath;
  engine::ObjectHandle ActivatingGameObject;
  float LerpTimeBetweenPoints = 0.5f;
  float TimeoutBeforeStart = 0.5f;
  engine::Vec3 Start_Position{0, 0, 0};
  engine::Vec3 End_Position{0, 0, 0};
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::Quat End_Rotation{1, 0, 0, 0};
  engine::ObjectHandle Active_Bowl_GameObject;
  bool _isMoving = false;
  bool _motionFinished = false;
  engine::ComponentHandle<Catch_And_Flip> _catchAndFlipComp;

  bool motionFinished() const { return _motionFinished; }

  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::Routine motion();
};
