/*
 * Each fixed step turns Direction into a unit vector, scales it by Speed and the elapsed time, and
 * translates the object by the result.
 */
#include "zorvik/level/Move_Object.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace {
engine::Vec3 unit(Move_Object::Axis a) {
  switch (a) {
    case Move_Object::Axis::X_Plus:
      return {1, 0, 0};
    case Move_Object::Axis::X_Minus:
      return {-1, 0, 0};
    case Move_Object::Axis::Y_Plus:
      return {0, 1, 0};
    case Move_Object::Axis::Y_Minus:
      return {0, -1, 0};
    case Move_Object::Axis::Z_Plus:
      return {0, 0, 1};
    case Move_Object::Axis::Z_Minus:
      return {0, 0, -1};
  }
  // Reached only by a value outside the enum; the zero vector then leaves the object where it is.
  return {0, 0, 0};
}
}  // namespace

void Move_Object::describe(engine::ComponentTypeBuilder<Move_Object>& type) {
  type.enumField("Direction", &Move_Object::Direction,
                 {{"X_Plus", Axis::X_Plus},
                  {"X_Minus", Axis::X_Minus},
                  {"Y_Plus", Axis::Y_Plus},
                  {"Y_Minus", Axis::Y_Minus},
                  {"Z_Plus", Axis::Z_Plus},
                  {"Z_Minus", Axis::Z_Minus}})
      .field("Speed", &Move_Object::Speed);
}

void Move_Object::fixedUpdate() {
  // Speed 10 and a delta of 0.02 give 0.2 units. Space::Self makes the path follow the object's
  // own rotation, so turning the object bends it.
  transform().translate(unit(Direction) * (Speed * static_cast<float>(time().deltaTime())),
                        engine::Space::Self);
}
