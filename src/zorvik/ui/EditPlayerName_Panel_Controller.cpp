/*
 * Takes a new player name from an input field, checks it and writes it to the shared player
 * record. start picks one of two fields by language and hides the other, and Activate opens the
 * panel with any old error hidden. OK_Action leads to updatePlayerName, which either shows an
 * error and leaves the panel open, or changes the record, saves it, closes the panel and asks the
 * loading panel to reload the game. Every change to the record has to come before that save.
 */
#include "zorvik/ui/EditPlayerName_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/data/PlayerNameRules.h"
#include "zorvik/data/StorageManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/DesignCanvas.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Anim = UI_Panel_Animations_Controller;
using E = EditPlayerName_Panel_Controller;

namespace {

// Gives an empty handle when either the object or its input field is missing, so callers have one
// thing to test.
E::FieldHandle fieldOf(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(&root, name);
  return E::FieldHandle(o ? o->getComponent<engine::ui::InputField>() : nullptr);
}

}  // namespace

void E::describe(engine::ComponentTypeBuilder<E>& type) {
  type.method("Activate", &E::Activate)
      .method("OK_Action", &E::OK_Action)
      .method("Exit_Action", &E::Exit_Action)
      .method("Close_Panel", &E::Close_Panel);
}

void E::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.EditPlayerNamePanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  errorMsgTxt = UiTexts::find(&object(), "errorMsgTxt");
  okBtnTxt = UiTexts::find(&object(), "okBtnTxt");
  exitBtnTxt = UiTexts::find(&object(), "exitBtnTxt");
}

void E::start() {
  Game_Manager* gm = Game_Manager::existing();
  // Without a localization manager the left-to-right field is used.
  const bool rtl = gm && gm->LocalizationManager && gm->LocalizationManager->GetMasterLang() == "Arabic";
  FieldHandle ltrField = fieldOf(object(), "inputField"), rtlField = fieldOf(object(), "inputFieldRtl");
  selectedInputField = rtl ? rtlField : ltrField;
  otherInputField = rtl ? ltrField : rtlField;
  if (auto* f = otherInputField.get()) f->object().setActive(false);
  if (auto* f = selectedInputField.get()) {
    f->object().setActive(true);
    f->characterLimit = PlayerNameRules::kMaxCodePoints;
    // A placeholder that is not a Text fails the cast and keeps its content.
    if (auto* placeholder = dynamic_cast<engine::ui::Text*>(f->placeholder.get())) {
      const TextHandle hint(placeholder);
      if (rtl) {
        // The Arabic hint is set directly instead of through localize; its design size 25 becomes
        // 50 on a canvas scaled from a 1080 x 1920 reference.
        placeholder->text = UiTexts::text("dKey_msgTxt_enterHere", true);
        placeholder->fontSize = DesignCanvas::fontSize(*placeholder, 25);
      } else {
        UiTexts::localize(hint, "dKey_msgTxt_enterHere", 20);
      }
    }
  }
  UiTexts::localize(msgTxt, "dKey_msgTxt_enterYourName", 27);
  UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23);
  UiTexts::localize(exitBtnTxt, "dKey_msgTxt_exit", 23);
  // The parent is hidden, not just the text, so showError has to switch the parent on again.
  if (auto* e = errorMsgTxt.get()) e->object().parent()->setActive(false);
}

void E::Activate() {
  if (isOpen()) return;
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (!_Animations_Controller) return;
  if (auto* e = errorMsgTxt.get()) e->object().parent()->setActive(false);
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Enabled, true, true);
}

void E::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Enabled, true);
}

void E::OK_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  updatePlayerName();
}

void E::showError(const char* key) {
  engine::ui::Text* e = errorMsgTxt.get();
  if (!e) return;
  e->object().parent()->setActive(true);
  UiTexts::localize(errorMsgTxt, key, 20);
}

void E::updatePlayerName() {
  const engine::ui::InputField* field = selectedInputField.get();
  // A missing field is checked as an empty name.
  const PlayerNameRules::Result checked = PlayerNameRules::check(field ? field->text : std::string());
  if (checked.verdict != PlayerNameRules::Verdict::Accepted) {
    // A refused name returns before the record is touched.
    showError(checked.errorKey());
    return;
  }
  Game_Manager* gm = Game_Manager::existing();
  // Checked before the record changes, so a name is not replaced in memory with nothing to save
  // it.
  if (!gm || !gm->StorageManager) return;
  playerDataClass& r = Data_Vault::playerData;
  LogFile_PlayerNameChangesClass& changes = r.fileLog.playerNameChanges;
  changes.changedBefore = "true";
  // The entry must be added before playerName is overwritten, since it needs the old name: Ann
  // renamed to Bob is kept as Ann, Bob and the time.
  changes.details.push_back(
      {r.playerName, checked.name, DateTimeText::format(gm->CommonMethods.LiveDateTime())});
  r.playerName = checked.name;
  // The test ids come with the remote configuration every client reads, so the grant
  // they carry is for development builds only.
  if (CommonMethodsClass::isDevelopmentEnv() && gm->GameAnalyticsMan &&
      PlayerNameRules::isTestingPlayer(gm->GameAnalyticsMan->testingPlayers, checked.name)) {
    r.diamonds = "10000";
    r.latestUnlockedLevel = "50";
    r.latestUnlockedChapter = "6";
    r.chapterLockingEnabled = "0";
    engine::log::info("testing user detected..");
  }
  // One save covers the name, its history entry and any test grant.
  gm->StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  Close_Panel();
  // Without a loading panel the rename is still handed to storage; only the reload is left out.
  if (Loading_Panel_Controller* loading = gm->Controllers.LoadingPanel.get())
    loading->Activate_ReloadPreparation();
  else
    engine::log::error("EditPlayerName_Panel_Controller : \nno loading panel to reload the game with");
}
