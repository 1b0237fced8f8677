#pragma once
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

// One linear leg of a scale animation, advanced once per frame: from the object's current
// local scale to `to` over `seconds` of real or game time, then exactly `to`.
class ScaleTween {
 public:
  static engine::Routine leg(engine::ObjectHandle object, engine::Vec3 to, double seconds, bool realTime);
};
