/*
 * Asks the player to confirm and, on yes, hands the deletion to the storage manager. awake
 * registers the panel and finds its widgets by name, start aligns and fills them, and Activate
 * opens the panel through the animation controller. The deletion runs only from Yes_Action, and
 * only while the panel is open.
 */
#include "zorvik/ui/DeletePlayerFile_Panel_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/StorageManagerClass.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Anim = UI_Panel_Animations_Controller;
using D = DeletePlayerFile_Panel_Controller;

void D::describe(engine::ComponentTypeBuilder<D>& type) {
  type.method("Activate", &D::Activate)
      .method("Yes_Action", &D::Yes_Action)
      .method("Close_Panel", &D::Close_Panel);
}

void D::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.DeletePlayerFilePanel = this;
  engine::SceneObject* me = &object();
  warningsPanel = Game_Manager::getChildGameObject(me, "warningsPanel");
  // Without a warnings panel the layout handle stays empty, and start then skips its alignment.
  if (warningsPanel)
    messagesVLayoutG = engine::ComponentHandle<engine::ui::VerticalLayoutGroup>(
        warningsPanel->getComponent<engine::ui::VerticalLayoutGroup>());
  titleTxt = UiTexts::find(me, "titleTxt");
  warningTxt = UiTexts::find(me, "warningTxt");
  warning_01_txt = UiTexts::find(me, "warning_01_txt");
  warning_02_txt = UiTexts::find(me, "warning_02_txt");
  areYouSureTxt = UiTexts::find(me, "areYouSureTxt");
  yesBtnTxt = UiTexts::find(me, "yesBtnTxt");
  noBtnTxt = UiTexts::find(me, "noBtnTxt");
}

void D::start() {
  Game_Manager* gm = Game_Manager::existing();
  // Arabic reads right to left, so the warnings block and its three texts move to the right; the
  // title, the question and the buttons keep their alignment.
  if (gm && gm->LocalizationManager && gm->LocalizationManager->GetMasterLang() == "Arabic") {
    if (auto* layout = messagesVLayoutG.get()) layout->childAlignment = engine::ui::Alignment::UpperRight;
    for (const TextHandle& t : {warningTxt, warning_01_txt, warning_02_txt})
      if (t) t->alignment = engine::ui::Alignment::MiddleRight;
  }
  UiTexts::localize(titleTxt, "dKey_msgTxt_deleteFile", 27);
  UiTexts::localize(warningTxt, "dKey_msgTxt_warnings", 25);
  UiTexts::localize(warning_01_txt, "dKey_msgTxt_fileDeletionIsPermanentAndCannotBeUndone", 20);
  UiTexts::localize(warning_02_txt, "dKey_msgTxt_youWillLoseAllYourPlayProgressRewardsAndPurchasedItems", 20);
  UiTexts::localize(areYouSureTxt, "dKey_msgTxt_areYouSure", 25);
  UiTexts::localize(yesBtnTxt, "dKey_buttonTxt_yes", 23);
  UiTexts::localize(noBtnTxt, "dKey_buttonTxt_no", 23);
}

void D::Activate() {
  if (isOpen()) return;
  // Covers a call that arrives before awake has added the animation controller; if there is still
  // none, the panel stays closed.
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (!_Animations_Controller) return;
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Enabled, true, true);
}

void D::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Enabled, true);
}

void D::Yes_Action() {
  // A press that arrives when the panel is not open must not delete anything.
  if (!isOpen()) return;
  Close_Panel();
  Game_Manager* gm = Game_Manager::existing();
  // The panel has been asked to close by now, even when no storage manager exists and nothing is
  // deleted.
  if (gm && gm->StorageManager) gm->StorageManager->DeleteData();
}
