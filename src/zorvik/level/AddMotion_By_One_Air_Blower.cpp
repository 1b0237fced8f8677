/*
 * Turns a burst collider's entry into a push: awake checks the path and stores the direction from
 * point 0 to point 1, and an accepted trigger event hands it to pushTowards, which starts the
 * moving routine in the base class.
 */
#include "zorvik/level/AddMotion_By_One_Air_Blower.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

void AddMotion_By_One_Air_Blower::describe(engine::ComponentTypeBuilder<AddMotion_By_One_Air_Blower>& type) {
  describeRail(type);
  type.field("OtherColliderName", &AddMotion_By_One_Air_Blower::OtherColliderName)
      .field("eggOnboard", &AddMotion_By_One_Air_Blower::eggOnboard);
}

void AddMotion_By_One_Air_Blower::awake() {
  if (takeRail(2)) Distance_Vector_1 = point(1) - point(0);
}

void AddMotion_By_One_Air_Blower::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !usable() || other.object().name() != OtherColliderName) return;
  if (eggOnboard) {
    // The active bowl is compared with mover(), the parent, because this component sits on the
    // trigger child. Without a level controller the hit is ignored.
    Level_Controller* level = Level_Controller::Instance();
    if (!level || level->Active_Bowl_GameObject.get() != mover()) return;
  }
  logLine("collision detected........................");
  Time_Buffer = 0;
  pushTowards(1, Distance_Vector_1);
}
