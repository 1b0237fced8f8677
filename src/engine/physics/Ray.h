#pragma once
// A half-line for ray casts: an origin and a direction (any length, normalised on use).
#include "engine/object/Math.h"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
};

}  // namespace engine
