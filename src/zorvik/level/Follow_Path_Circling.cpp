#include "zorvik/level/Follow_Path_Circling.h"

#include "engine/time/Time.h"
#include "zorvik/level/Circling_Path_Definition.h"

void Follow_Path_Circling::describe(engine::ComponentTypeBuilder<Follow_Path_Circling>& type) {
  describePathFollower(type);
}

void Follow_Path_Circling::fixedUpdate() {
  if (!pathMissing()) follow(static_cast<float>(time().deltaTime()));
}
