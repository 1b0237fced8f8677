/*
 * Moves an object round a circling path through the shared follower, one step per fixed update. A
 * path that exists but has no points is reported once at start, with the names of both objects.
 */
#include "zorvik/level/Follow_Path_Circling.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/Circling_Path_Definition.h"

void Follow_Path_Circling::describe(engine::ComponentTypeBuilder<Follow_Path_Circling>& type) {
  describePathFollower(type);
}

void Follow_Path_Circling::start() {
  PathPointFollower::start();
  if (Path && Path->Points.empty())
    engine::log::error(
        "Follow_Path_Circling : \n{}: its circling path \"{}\" has no points; it stays where it is",
        object().name(), Path->object().name());
}

void Follow_Path_Circling::fixedUpdate() {
  if (!pathMissing()) follow(static_cast<float>(time().deltaTime()));
}
