/*
 * Shows the stored diamond balance and can hide or show its content. awake registers the panel and
 * finds its objects, and start then fills in the number. The text does not follow the record by
 * itself, so code that changes the balance must call UpdateScreens.
 */
#include "zorvik/economy/DiamondsPanel_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void DiamondsPanel_Controller::describe(engine::ComponentTypeBuilder<DiamondsPanel_Controller>& type) {
  type.method("UpdateScreens", &DiamondsPanel_Controller::UpdateScreens)
      .method("Hide", &DiamondsPanel_Controller::Hide)
      .method("UnHide", &DiamondsPanel_Controller::UnHide);
}

void DiamondsPanel_Controller::awake() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.DiamondsPanel = this;
  _content = PanelParts::child(object(), "Content");
  diamondsCountTxt = UiTexts::find(&object(), "diamondsCountTxt");
  if (engine::SceneObject* circle = object().findDescendant("rewardLoadingCircle")) {
    rewardLoadingCircle = circle->handle();
    // The handle is stored first, so the circle can still be reached while it is inactive.
    circle->setActive(false);
  }
}

void DiamondsPanel_Controller::start() { UpdateScreens(); }

void DiamondsPanel_Controller::UpdateScreens() {
  // Shown as stored, without parsing; a null balance appears as "0".
  if (diamondsCountTxt) diamondsCountTxt->text = Data_Vault::playerData.diamonds.value_or("0");
}

void DiamondsPanel_Controller::Hide() { PanelParts::show(_content, false); }
void DiamondsPanel_Controller::UnHide() { PanelParts::show(_content, true); }
