/*
 * Connects the level buttons below this object to the loading panel, then reports the map as
 * interactive.
 */
#include "zorvik/camera/WorldMap_Shell.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Button.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"

void WorldMap_Shell::describe(engine::ComponentTypeBuilder<WorldMap_Shell>& /*type*/) {}

void WorldMap_Shell::start() {
  engine::log::info(
      "World_Map : \nthe map's shell is shown (diamonds and lives area, level buttons); the map itself "
      "comes later");
  Game_Manager* manager = Game_Manager::Instance();
  if (manager && !manager->Controllers.StartGamePanel.getBase()) manager->_gameStarted = true;
  for (int n = 1; n <= kLevelButtons; ++n) {
    engine::SceneObject* o = object().findDescendant("Level_" + std::to_string(n) + "Btn");
    auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
    // Numbers without an object or a button are passed over, so _buttons counts just the connected
    // ones.
    if (!button) continue;
    // The number is captured by value, so each button keeps its own. Manager and panel are looked
    // up at the click, not held from start.
    button->addListener([n] {
      Game_Manager* gm = Game_Manager::Instance();
      if (Loading_Panel_Controller* loading = gm ? gm->Controllers.LoadingPanel.get() : nullptr)
        loading->ActivatePlayRequest(n);
    });
    ++_buttons;
  }
  _started = true;
}
