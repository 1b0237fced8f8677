/*
 * Works out in start which numbered bowl the object belongs to, then polls the level each frame
 * until that bowl is the active one. From there the clock start is latched, and after the wait
 * each update turns the object one degree until the count is full. A Path_Number of 0 means no
 * bowl was found and keeps update idle.
 */
#include "zorvik/level/Rotate_The_Cylinder.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

namespace {
constexpr double kWaitSeconds = 2;
constexpr int kQuarterTurn = 90;
}  // namespace

void Rotate_The_Cylinder::describe(engine::ComponentTypeBuilder<Rotate_The_Cylinder>& type) {
  using R = Rotate_The_Cylinder;
  type.field("Rotation_Degrees", &R::Rotation_Degrees).field("Seconds", &R::Seconds);
}

void Rotate_The_Cylinder::start() {
  engine::SceneObject* parent = object().parent();
  engine::SceneObject* bowl = parent ? parent->parent() : nullptr;
  const auto number = bowl ? level_names::bowlNumberOf(bowl->name()) : std::nullopt;
  if (!number) {
    engine::log::error("Rotate_The_Cylinder : \n{} is not two levels below a numbered bowl", object().name());
    return;
  }
  Path_Number = *number;
}

void Rotate_The_Cylinder::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || Path_Number == 0) return;
  Active_Bowl_Number = level->Active_Bowl_Number;
  if (Active_Bowl_Number != Path_Number) return;
  // For bowl 3 this is kBowlsPath, then "3/", then kBowlWithColliders. The wait does not begin
  // until that object is found.
  const std::string path = std::string(level_names::kBowlsPath) + std::to_string(Path_Number) + "/" +
                           std::string(level_names::kBowlWithColliders);
  engine::SceneObject* found = world().findByPath(path);
  if (!found) {
    if (!_missingReported) engine::log::warn("Rotate_The_Cylinder : \nCan't find activebowl gameobject");
    _missingReported = true;
    return;
  }
  Active_Bowl_GameObject = found->handle();
  // Latched once: if later frames moved Start_Time forward, the wait would never elapse.
  if (Lock_1 != "ON") {
    Start_Time = static_cast<float>(time().time());
    Lock_1 = "ON";
  }
  // Total_Rotation counts degrees, so the 90th call is the last. The turn's duration follows the
  // frame rate: 1.5 s at 60 frames per second.
  if (time().time() - Start_Time > kWaitSeconds && Total_Rotation < kQuarterTurn) {
    transform().rotate({0, -1, 0}, engine::Space::Self);
    ++Total_Rotation;
  }
}
