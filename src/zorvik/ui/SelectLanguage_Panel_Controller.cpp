/*
 * Wires the language buttons to SetLanguage() and carries a choice through to the reload. A click
 * passes the language's name; SetLanguage() checks it, stores it through the localization manager,
 * reports it, closes the panel and hands over to the loading panel. A failure up to the storing
 * ends the choice early with the panel still open, so the reload is not started for a language
 * that was not stored.
 */
#include "zorvik/ui/SelectLanguage_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/Languages.h"
#include "zorvik/services/LocalizationError.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

using Anim = UI_Panel_Animations_Controller;

void SelectLanguage_Panel_Controller::describe(
    engine::ComponentTypeBuilder<SelectLanguage_Panel_Controller>& type) {
  type.method("Activate", &SelectLanguage_Panel_Controller::Activate)
      .method("Close_Panel", &SelectLanguage_Panel_Controller::Close_Panel);
}

void SelectLanguage_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance())
    manager->Controllers.SelectLanguage_Panel_Controller = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  engine::ComponentHandle<SelectLanguage_Panel_Controller> self(this);
  for (Languages language : allLanguages()) {
    const std::string name(languageName(language));
    engine::SceneObject* o = object().findDescendant(name + "Btn");
    auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
    // A missing button costs only its own language: the loop warns and goes on, and _buttons
    // counts just the buttons that were wired.
    if (!button) {
      engine::log::warn("SelectLanguage_Panel_Controller : \nno button for {}", name);
      continue;
    }
    // The listener holds a handle instead of a bare pointer, so a click after the component is
    // gone does nothing. It copies name, because that string ends with its turn of the loop.
    button->addListener([self, name] {
      if (self) self->SetLanguage(name);
    });
    ++_buttons;
  }
}

void SelectLanguage_Panel_Controller::start() { UiTexts::localize(msgTxt, "dKey_msgTxt_selectLanguage", 27); }

void SelectLanguage_Panel_Controller::Activate() {
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  // A second call on an open panel must not load it again or clear langSelected.
  if (isOpen() || !_Animations_Controller) return;
  langSelected = false;
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Enabled, true, true);
}

void SelectLanguage_Panel_Controller::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Enabled, true);
}

void SelectLanguage_Panel_Controller::SetLanguage(const std::string& _language) {
  // Ignores clicks that arrive while the panel is still animating in or out.
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  if (!languageFromName(_language)) {
    engine::log::error("SelectLanguage_Panel_Controller : \n\"{}\" is not one of the game's languages",
                       _language);
    return;
  }
  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->LocalizationManager) return;
  LocalizationManagerClass& texts = *manager->LocalizationManager;
  // Has to be read before SetMasterLanguage() replaces it; the comparison below tells from it
  // whether the player picked the language already in use.
  const std::string before = texts.GetMasterLang();
  try {
    texts.SetMasterLanguage(_language);
  } catch (const std::exception& e) {
    engine::log::error("SelectLanguage_Panel_Controller : \nthe language could not be stored: {}", e.what());
    return;
  }
  AnalyticsEvents::action(*manager, "langugeSelected", _language, "action:languageSelected:" + _language);
  Close_Panel();
  auto* scenes = world().service<engine::SceneManager>();
  const bool inBoot = scenes && scenes->activeSceneName() == "Preparation";
  // The toast is for picking the current language again, for example English while English is set.
  // In the "Preparation" scene it is left out.
  if (!inBoot && before == _language)
    if (auto* toasts = manager->Controllers._toastMessages_Panel_Controller.get()) {
      std::string text = "dKey_msgTxt_languageAlreadySelected";
      try {
        // If the lookup throws, the assignment does not happen and text still holds the key, which
        // is then shown instead.
        text = texts.GetKeyValue(text, true);
      } catch (const LocalizationError&) {
      }
      toasts->toastMessage(text);
    }
  if (Loading_Panel_Controller* loading = manager->Controllers.LoadingPanel.get())
    loading->Activate_LanguageChanged();
  else
    engine::log::error("SelectLanguage_Panel_Controller : \nno loading panel to reload the game with");
  langSelected = true;
}
