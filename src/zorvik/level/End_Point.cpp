/*
 * Counts eggs that reach the end trigger and opens the winning panel found through the
 * Game_Manager.
 */
#include "zorvik/level/End_Point.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Winning_Panel_Controller.h"

void End_Point::start() {
  // A scene name without a level number gives 0.
  Current_Level_Number = level_names::levelNumberOf(level_names::activeSceneName(world())).value_or(0);
  if (auto* c = object().getComponent<engine::Collider>()) _boxCollider = c->handleBase();
}

void End_Point::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other)) return;
  // Counted before the panel lookup, so reachedCount() includes wins for which no panel is
  // registered.
  ++_reached;
  Game_Manager* gm = Game_Manager::existing();
  if (Winning_Panel_Controller* panel = gm ? gm->Controllers._Winning_Panel_Controller.get() : nullptr)
    panel->Activate();
  else
    engine::log::warn("End_Point : \nthe winning panel is not registered; the win is not shown");
}
