/*
 * Fills and opens a dialog that leads the player to one page of the store. Activate writes the
 * message, looks the option up in a fixed table and keeps the matching page name in Store_Option,
 * which OpenStore later hands to the store panel registered with Game_Manager. OpenStore goes
 * through Close_Panel first, and Close_Panel also decides whether the unload is told to resume the
 * game.
 */
#include "zorvik/services/RedirectToStorePanel_Controller.h"

#include <string_view>

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/economy/Store_Panel_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

namespace {

// One row ties the option string a caller passes to the text key of the heading and the store
// page. Options are compared exactly, case included: "Path_Showers" gives the heading
// dKey_msgTxt_pathShowers and the page "PowerUps".
struct Section {
  std::string_view option;
  const char* titleKey;
  const char* storePage;
};
// Diamonds are had on the store's main page, which carries the free-diamonds offer.
constexpr Section kSections[] = {
    {"Time_Slowers", "dKey_msgTxt_timeSlowers", "PowerUps"},
    {"Path_Showers", "dKey_msgTxt_pathShowers", "PowerUps"},
    {"Diamonds", "dKey_msgTxt_diamonds", "Store"},
};

}  // namespace

void RedirectToStorePanel_Controller::describe(
    engine::ComponentTypeBuilder<RedirectToStorePanel_Controller>& type) {
  type.method("OpenStore", &RedirectToStorePanel_Controller::OpenStore)
      .method("Close_Panel", &RedirectToStorePanel_Controller::Close_Panel);
}

void RedirectToStorePanel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.RedirectToStorePanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  sectionNameTxt = UiTexts::find(&object(), "sectionNameTxt");
}

void RedirectToStorePanel_Controller::Activate(const std::string& _option, const std::string& _message) {
  // Covers a call that comes before awake has added the animation controller.
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  UiTexts::fixed(msgTxt, _message, 27);
  for (const Section& s : kSections)
    if (s.option == _option) {
      UiTexts::localize(sectionNameTxt, s.titleKey, 27);
      Store_Option = s.storePage;
    }
  // Already up: the new message shows without entering the dialog list again.
  if (_Animations_Controller && !isOpen())
    _Animations_Controller->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Enabled, true,
                                      true);
}

void RedirectToStorePanel_Controller::OpenStore() {
  // A press that arrives while the panel is not open is ignored.
  if (!isOpen()) return;
  Close_Panel();
  Game_Manager* gm = Game_Manager::existing();
  if (Store_Panel_Controller* store = gm ? gm->Controllers.StorePanel.get() : nullptr)
    store->Activate(Store_Option);
  else
    engine::log::warn("RedirectToStorePanel_Controller : \nStorePanel is not registered; no store to open");
}

void RedirectToStorePanel_Controller::Close_Panel() {
  Game_Manager* gm = Game_Manager::existing();
  // The game-over panel behind keeps the level stopped.
  const GameOver_Panel_Controller* over = gm ? gm->Controllers._GameOver_Panel_Controller.get() : nullptr;
  // False only while the game-over panel is open; with no manager or no such panel registered, the
  // close resumes.
  const bool resume = !(over && over->isOpen());
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Enabled,
                                        resume);
}
