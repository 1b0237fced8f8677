/*
 * Registers the control with the game manager and turns a press into the manager's return
 * handling.
 */
#include "zorvik/ui/ActivePanelCloser_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"

void ActivePanelCloser_Controller::describe(
    engine::ComponentTypeBuilder<ActivePanelCloser_Controller>& type) {
  type.method("Activate", &ActivePanelCloser_Controller::Activate)
      .method("Deactivate", &ActivePanelCloser_Controller::Deactivate)
      .method("CloseActivePanel", &ActivePanelCloser_Controller::CloseActivePanel);
}

void ActivePanelCloser_Controller::awake() {
  if (Game_Manager* manager = Game_Manager::Instance()) {
    manager->Controllers._ActivePanelCloser_Controller = this;
    // Comes after the registration, so the manager already holds this control when it updates.
    manager->updatePanelCloser();
  }
}

void ActivePanelCloser_Controller::CloseActivePanel() {
  Game_Manager* manager = Game_Manager::Instance();
  // With no dialog open the press does nothing.
  if (manager && !manager->ActiveDialogsList.empty()) manager->Invoke_Return();
}
