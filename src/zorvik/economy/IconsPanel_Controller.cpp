/*
 * Shows and hides the icon bar and opens the store from it. On waking, the panel registers itself
 * with the game manager and looks up the two child objects, and the later calls work through those
 * lookups and that registration.
 */
#include "zorvik/economy/IconsPanel_Controller.h"
#include "zorvik/economy/Store_Panel_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"

void IconsPanel_Controller::describe(engine::ComponentTypeBuilder<IconsPanel_Controller>& type) {
  type.method("Hide", &IconsPanel_Controller::Hide)
      .method("UnHide", &IconsPanel_Controller::UnHide)
      .method("Store_Action", &IconsPanel_Controller::Store_Action);
}

void IconsPanel_Controller::awake() {
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.IconsPanel = this;
  _content = Game_Manager::getChildGameObject(&object(), "Content");
  iconsPanel_freeDiamondsNotif = Game_Manager::getChildGameObject(&object(), "iconsPanel_freeDiamondsNotif");
  // The badge shows only while a video is ready, which the store tells.
  if (iconsPanel_freeDiamondsNotif) iconsPanel_freeDiamondsNotif->setActive(false);
}

void IconsPanel_Controller::Hide() {
  if (_content) _content->setActive(false);
}

void IconsPanel_Controller::UnHide() {
  if (_content) _content->setActive(true);
}

// Reaches the store through the manager's registration, so without a manager or a registered store
// panel the call does nothing.
void IconsPanel_Controller::Store_Action() {
  Game_Manager* m = Game_Manager::existing();
  if (Store_Panel_Controller* store = m ? m->Controllers.StorePanel.get() : nullptr) store->Activate("Store");
}
