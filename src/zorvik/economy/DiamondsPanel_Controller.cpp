#include "zorvik/economy/DiamondsPanel_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/ui/UiTexts.h"

void DiamondsPanel_Controller::describe(engine::ComponentTypeBuilder<DiamondsPanel_Controller>& type) {
  type.method("UpdateScreens", &DiamondsPanel_Controller::UpdateScreens)
      .method("Hide", &DiamondsPanel_Controller::Hide)
      .method("UnHide", &DiamondsPanel_Controller::UnHide);
}

void DiamondsPanel_Controller::awake() {
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.DiamondsPanel = this;
  _content = Game_Manager::getChildGameObject(&object(), "Content");
  diamondsCountTxt = UiTexts::find(&object(), "diamondsCountTxt");
  rewardLoadingCircle = Game_Manager::getChildGameObject(&object(), "rewardLoadingCircle");
}

void DiamondsPanel_Controller::UpdateScreens() {
  if (diamondsCountTxt) diamondsCountTxt->text = Data_Vault::playerData.diamonds.value_or("");
}

void DiamondsPanel_Controller::Hide() {
  if (_content) _content->setActive(false);
}

void DiamondsPanel_Controller::UnHide() {
  if (_content) _content->setActive(true);
}
