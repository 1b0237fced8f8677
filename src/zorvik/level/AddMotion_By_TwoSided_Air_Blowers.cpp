/*
 * Maps two collider names to opposite pushes along the first rail segment. Both directions are
 * fixed in awake, so moving the points later doesn't turn them, while the lock target is read anew
 * when a push begins.
 */
#include "zorvik/level/AddMotion_By_TwoSided_Air_Blowers.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

void AddMotion_By_TwoSided_Air_Blowers::describe(
    engine::ComponentTypeBuilder<AddMotion_By_TwoSided_Air_Blowers>& type) {
  describeRail(type);
  type.field("Collider_1_Name", &AddMotion_By_TwoSided_Air_Blowers::Collider_1_Name)
      .field("Collider_2_Name", &AddMotion_By_TwoSided_Air_Blowers::Collider_2_Name);
}

void AddMotion_By_TwoSided_Air_Blowers::awake() {
  // Any count is taken; the pushes use points 0 and 1 only.
  if (!takeRail(0)) return;
  if (pointCount() < 2) {
    logLine("Path should have at least 2 points - please check !", true);
    return;
  }
  Distance_Vector_1 = point(1) - point(0);
  Distance_Vector_2 = point(0) - point(1);
}

void AddMotion_By_TwoSided_Air_Blowers::onTriggerEnter(engine::Collider& other) {
  // On a one-point path takeRail(0) has already set usable() before awake gives up, so the count
  // is tested again here.
  if (!isActiveAndEnabled() || !usable() || pointCount() < 2) return;
  const std::string& name = other.object().name();
  if (name == Collider_1_Name) {
    logLine("I am hit by Air Brust Clone 1 .......................");
    pushTowards(1, Distance_Vector_1);
  } else if (name == Collider_2_Name) {
    pushTowards(0, Distance_Vector_2);
  }
}
