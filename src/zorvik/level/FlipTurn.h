#pragma once
// The turns the flippers make: from the object's rotation of the moment to a target
// rotation, over a duration or by a fixed share each frame. Each routine ends on the target
// exactly (the share turns excepted, which stop where they are when their time is up).
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

namespace flip_turn {

enum class Blend { Nlerp, Slerp };
enum class Clock { FixedSteps, Frames };

// Blends over `seconds` of game time, advancing each fixed step or each frame; `progress`
// (optional) follows the elapsed time.
engine::Routine turn(engine::ObjectHandle object, engine::Quat target, double seconds, Blend blend,
                     Clock clock, float* progress = nullptr);
// For `seconds` of game time, every frame, turns `share` of the remaining way to `target`.
engine::Routine approach(engine::ObjectHandle object, engine::Quat target, float share, double seconds);
// Whether two rotations are the same turn (either sign of the quaternion).
bool same(const engine::Quat& a, const engine::Quat& b);

}  // namespace flip_turn
