/*
 * Moves a bowl back and forth along x between two turning points worked out once in start.
 * fixedUpdate runs one leg at a time, and travel reports when the turning point is reached, which
 * swaps the two trip flags. Before start both flags are false and the bowl stays put; afterwards
 * exactly one is set.
 */
#include "zorvik/level/Bowl_Horizontal_Motion.h"

#include <cstdint>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/LevelRandom.h"

namespace {
// Past the turning point, so the speed stays constant up to it.
constexpr float kOvershoot = 5;

std::uint32_t seedOf(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Read as unsigned char so that bytes above 127 aren't sign-extended, which would alter the
  // upper bits of the hash.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}
}  // namespace

void Bowl_Horizontal_Motion::describe(engine::ComponentTypeBuilder<Bowl_Horizontal_Motion>& type) {
  type.field("Shift_Distance", &Bowl_Horizontal_Motion::Shift_Distance)
      .field("Smoothing", &Bowl_Horizontal_Motion::Smoothing);
}

void Bowl_Horizontal_Motion::start() {
  Trip_1 = true;
  Trip_2 = false;
  Initial_Position = transform().position();
  // Bowls with the same name get the same seed and so the same first side.
  LevelRandom random(seedOf(object().name()));
  First_Direction = random.range(0, 1) == 0 ? "Left" : "Right";
  const engine::Vec3 shift{Shift_Distance, 0, 0};
  const bool right = First_Direction == "Right";
  // From x = 10 with a shift of 20 and "Right", the turning points are 30 and then -10. The first
  // leg is 20 units long, the later ones 40, since they cross the starting point.
  Bowl_Future_Position_1 = right ? Initial_Position + shift : Initial_Position - shift;
  Bowl_Future_Position_2 = right ? Initial_Position - shift : Initial_Position + shift;
}

bool Bowl_Horizontal_Motion::travel(const engine::Vec3& target) {
  const engine::Vec3 at = transform().position();
  // Worked out from the current position on each call, so the bowl still finds its target if
  // something else has moved it.
  const float dir = target.x >= at.x ? 1.0f : -1.0f;
  const engine::Vec3 beyond = target + engine::Vec3{kOvershoot * dir, 0, 0};
  const engine::Vec3 next =
      level_math::moveTowards(at, beyond, Smoothing * static_cast<float>(time().deltaTime()));
  transform().setPosition(next);
  // Passing counts as arriving, as a step rarely ends right on the target: from 29.95 a step of
  // 0.1 gives 30.05, which completes a leg to 30. The bowl isn't set back; the next leg starts
  // from there.
  return dir > 0 ? next.x >= target.x : next.x <= target.x;
}

void Bowl_Horizontal_Motion::fixedUpdate() {
  if (Trip_1) {
    if (travel(Bowl_Future_Position_1)) {
      Trip_1 = false;
      Trip_2 = true;
    }
  } else if (Trip_2) {
    if (travel(Bowl_Future_Position_2)) {
      Trip_2 = false;
      Trip_1 = true;
    }
  }
}
