/*
 * Runs the pause dialog on top of the shared panel code. awake() registers the panel with the game
 * manager and looks up its parts, Activate() decides whether it may open and which buttons it
 * shows, and the button actions close it before asking for another scene.
 */
#include "zorvik/level/PausePanel_Controller.h"

#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/SceneRequests.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void PausePanel_Controller::describe(engine::ComponentTypeBuilder<PausePanel_Controller>& type) {
  type.method("Activate", &PausePanel_Controller::Activate)
      .method("Home_Action", &PausePanel_Controller::Home_Action)
      .method("Reload_Action", &PausePanel_Controller::Reload_Action)
      .method("Close_Panel", &PausePanel_Controller::Close_Panel);
}

// The parts are found by child name, so renaming them in the panel breaks the lookup.
void PausePanel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.PausePanel = this;
  homeBtn = PanelParts::child(object(), "homeBtn");
  reloadBtn = PanelParts::child(object(), "reloadBtn");
  msgTxt = UiTexts::find(&object(), "msgTxt");
}

void PausePanel_Controller::start() { UiTexts::localizeOrKeep(msgTxt, "dKey_pausePanel_messageTxt", 27); }

void PausePanel_Controller::Activate() {
  Game_Manager* gm = Game_Manager::existing();
  // Opened once: a second opening would enter the dialog list twice.
  if (!gm || !gm->_gameStarted || isOpen()) return;
  // On the world map there is no level to leave or replay, so both buttons are hidden.
  const bool inLevel = level_names::activeSceneName(world()) != SceneRequests::kWorldMap;
  PanelParts::show(homeBtn, inLevel);
  PanelParts::show(reloadBtn, inLevel);
  open();
}

void PausePanel_Controller::Home_Action() {
  // A press does nothing until isLoaded reports true for the panel's animation controller.
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  close();
  if (Game_Manager* gm = Game_Manager::existing()) SceneRequests::goHome(*gm, false);
}

void PausePanel_Controller::Reload_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  close();
  // existing() may give no manager; the panel then closes and no reload is requested.
  if (Game_Manager* gm = Game_Manager::existing()) SceneRequests::reloadCurrentLevel(*gm);
}
