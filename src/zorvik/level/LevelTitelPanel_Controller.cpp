/*
 * Shows the active level's number in a title panel. awake registers the panel with the game
 * manager and finds the content and text that Activate and Deactivate work on, so it must run
 * before either.
 */
#include "zorvik/level/LevelTitelPanel_Controller.h"

#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void LevelTitelPanel_Controller::describe(engine::ComponentTypeBuilder<LevelTitelPanel_Controller>& type) {
  type.method("Activate", &LevelTitelPanel_Controller::Activate)
      .method("Deactivate", &LevelTitelPanel_Controller::Deactivate);
}

void LevelTitelPanel_Controller::awake() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.LevelTitelPanel = this;
  _content = PanelParts::child(object(), "Content");
  titleTxt = UiTexts::find(&object(), "titleTxt");
}

void LevelTitelPanel_Controller::start() {
  // The world map has no level to announce, so the panel hides itself there.
  if (level_names::activeSceneName(world()) == "World_Map") Deactivate();
}

void LevelTitelPanel_Controller::Activate() {
  const Level_Controller* level = Level_Controller::Instance();
  // Without a level controller the title shows 0. The number is read anew on each call, so
  // Activate must follow a change of level.
  const int n = level ? level->ActiveLevelNumber : 0;
  UiTexts::fixed(titleTxt, UiTexts::text("dKey_msgTxt_level") + " " + std::to_string(n), 23);
  PanelParts::show(_content, true);
}

void LevelTitelPanel_Controller::Deactivate() { PanelParts::show(_content, false); }
