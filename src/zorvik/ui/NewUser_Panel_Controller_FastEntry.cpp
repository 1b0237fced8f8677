/*
 * Drives the first-run panel. awake() attaches the animation controller, registers the panel and
 * finds both layouts of the links; start() shows the one that suits the language and fills in the
 * texts. From there OK closes the panel and asks for a new record, Exit closes it and quits, and
 * the two link buttons go through openLink().
 */
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/LoadingRequests.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void NewUser_Panel_Controller_FastEntry::describe(
    engine::ComponentTypeBuilder<NewUser_Panel_Controller_FastEntry>& type) {
  using N = NewUser_Panel_Controller_FastEntry;
  type.method("Activate", &N::Activate)
      .method("Close_Panel", &N::Close_Panel)
      .method("OK_Action", &N::OK_Action)
      .method("exit_action", &N::exit_action)
      .method("open_termsOfService_action", &N::open_termsOfService_action)
      .method("open_privacyPolicy_action", &N::open_privacyPolicy_action);
}

void NewUser_Panel_Controller_FastEntry::awake() {
  Add_Animation_Controller();
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.NewUserPanel_FastEntry = this;
  termsAndPrivacyPanel = Game_Manager::getChildGameObject(&object(), "termsAndPrivacyPanel");
  termsAndPrivacyPanelRtl = Game_Manager::getChildGameObject(&object(), "termsAndPrivacyPanelRtl");
  msgTxt = UiTexts::find(&object(), "msgTxt");
  okBtnTxt = UiTexts::find(&object(), "okBtnTxt");
  exitBtnTxt = UiTexts::find(&object(), "exitBtnTxt");
}

void NewUser_Panel_Controller_FastEntry::start() {
  // Right-to-left languages read the two links in the other order.
  Game_Manager* gm = Game_Manager::existing();
  // Arabic is the one language treated as right-to-left here. Without a game manager or a
  // localization manager the left-to-right layout is used.
  const bool rtl = gm && gm->LocalizationManager && gm->LocalizationManager->GetMasterLang() == "Arabic";
  engine::SceneObject* terms = rtl ? termsAndPrivacyPanelRtl.get() : termsAndPrivacyPanel.get();
  if (termsAndPrivacyPanel) termsAndPrivacyPanel->setActive(!rtl);
  if (termsAndPrivacyPanelRtl) termsAndPrivacyPanelRtl->setActive(rtl);
  if (terms) {
    // The same two names are looked up whichever layout is in use, so the search starts at the
    // chosen layout and not at the whole panel. That is why awake() leaves these two texts out.
    termsOfServiceTxt = UiTexts::find(terms, "termsOfServiceTxt");
    privacyPolicyTxt = UiTexts::find(terms, "privacyPolicyTxt");
  }
  UiTexts::localize(msgTxt, "dKey_msgTxt_playingTheGameConfirmsThatYouAgreeTo", 25);
  UiTexts::localize(termsOfServiceTxt, "dKey_msgTxt_termsOfService", 20);
  UiTexts::localize(privacyPolicyTxt, "dKey_msgTxt_privacyPolicy", 20);
  UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23);
  UiTexts::localize(exitBtnTxt, "dKey_msgTxt_exitGame", 23);
}

void NewUser_Panel_Controller_FastEntry::OK_Action() {
  // A press counts only while the panel is loaded, so a closed panel cannot ask for a new record.
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  CreateFile("Normal");
}

// The destination is handed on as it is; OK_Action() sends "Normal".
void NewUser_Panel_Controller_FastEntry::CreateFile(const std::string& _destination) {
  Close_Panel();
  // The game-service name comes with cloud sign-in, which this machine does not have.
  LoadingRequests::createNewUser(_destination, kDefaultName);
}

void NewUser_Panel_Controller_FastEntry::exit_action() {
  // This check is wider than the one in OK_Action(): it also accepts a panel that is not loaded
  // but whose animation is running.
  if (!isOpen()) return;
  Close_Panel();
  if (Game_Manager* gm = Game_Manager::existing()) gm->QuitGame();
}

void NewUser_Panel_Controller_FastEntry::openLink(const std::string& name) {
  // `name` is a key of the link list, not an address. An unknown key is logged and nothing else
  // happens.
  const auto it = Data_Vault::linksDict.find(name);
  if (it == Data_Vault::linksDict.end()) {
    engine::log::error("OpenURL error: no link \"{}\" in the link list", name);
    return;
  }
  // Opening a browser is the platform's; the address is logged for the player's support.
  engine::log::info("NewUser_Panel_Controller_FastEntry : \nopen {}", it->second);
}

void NewUser_Panel_Controller_FastEntry::open_termsOfService_action() { openLink("termsOfService"); }
void NewUser_Panel_Controller_FastEntry::open_privacyPolicy_action() { openLink("privacyPolicy"); }
