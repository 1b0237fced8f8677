#pragma once
// A tween started at start: after startDelay game seconds it slides, scales or turns its
// object by motionAmount along one local axis over motionTime, once or back and forth for
// ever (pingPong). Runs every frame on game time and does not check the pause.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"

class Motion_Controller : public engine::Component {
  ZK_COMPONENT(Motion_Controller)

 public:
  enum class axis { x = 0, y = 1, z = 2 };
  enum class values { Position = 0, Rotation = 1, Scale = 2 };

  static void describe(engine::ComponentTypeBuilder<Motion_Controller>& type);

  std::string motionName = "Un-named";
  values motionParameter = values::Position;
  axis selectedAxis = axis::x;
  float motionAmount = 0;
  float motionTime = 0;
  float startDelay = 0;
  bool pingPong = false;
  bool _isInMotion = false;

  void start() override;

 private:
  engine::Routine motion();
  // One leg from `from` to `to` of the local position (or scale), ending exactly on `to`.
  engine::Routine slide(engine::Vec3 from, engine::Vec3 to, bool scale);
  // One swing of the local Euler angles from `from` by `amount`.
  engine::Routine swing(engine::Vec3 from, engine::Vec3 amount);
  engine::Vec3 amountVector() const;
};
