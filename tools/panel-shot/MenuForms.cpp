/*
 * Looks up a menu form by name and opens its panel through the controller slots that a
 * Game_Manager holds. A single table pairs each name with a function; names() lists the keys in
 * table order and open() runs the function whose key matches exactly. The panel-shot main program
 * uses names() to choose its path: a form listed here is opened over GameCanvas, any other goes to
 * the level code. That scene has to be loaded before open() is called, since an empty slot makes
 * it return false.
 */
#include "MenuForms.h"

#include <functional>
#include <utility>

#include "engine/ui/InputField.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/CreditPanel_Controller.h"
#include "zorvik/services/OptionsPanel_V2_Controller.h"
#include "zorvik/services/RateGame_Panel_Controller.h"
#include "zorvik/services/SupportPanel_Controller.h"
#include "zorvik/ui/DeletePlayerFile_Panel_Controller.h"
#include "zorvik/ui/EditPlayerName_Panel_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/PlayerInformation_Panel_Controller.h"
#include "zorvik/ui/SelectLanguage_Panel_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace menu_forms {
namespace {

// T is spelled out at each call because a lambda does not deduce std::function<void(T&)>; once T
// is given, the lambda converts.
template <class T>
bool with(const ControllerSlot<T>& slot, const std::function<void(T&)>& act) {
  T* panel = slot.get();
  if (panel) act(*panel);
  // True says that the slot held a panel and act ran, not that the panel finished opening; frames
  // still have to run for that.
  return panel != nullptr;
}

using Form = std::pair<const char*, std::function<bool(ControllersClass&)>>;

// Built on the first call and kept for the rest of the run, so names() and open() share one table.
// A new entry here also takes that name away from the level forms in main.
const std::vector<Form>& forms() {
  static const std::vector<Form> table = {
      {"exit",
       [](ControllersClass& c) {
         // The toast is optional: with its slot empty it is skipped, and the result depends on the
         // exit panel alone.
         if (auto* toasts = c._toastMessages_Panel_Controller.get())
           toasts->toastMessage(UiTexts::text("dKey_msgTxt_comingSoon", true));
         return with<ExitGame_Panel_Controller>(c.ExitGamePanel, [](auto& p) { p.Activate(); });
       }},
      {"options",
       [](ControllersClass& c) {
         return with<OptionsPanel_V2_Controller>(c.OptionsPanel_V2_Controller,
                                                 [](auto& p) { p._Activate(); });
       }},
      {"community",
       [](ControllersClass& c) {
         return with<OptionsPanel_V2_Controller>(c.OptionsPanel_V2_Controller, [](auto& p) {
           // Both calls run in one go with no frame between them, so the tab is chosen before the
           // activated panel is next updated.
           p._Activate();
           p._TabClick_Action("community");
         });
       }},
      {"musicoff",
       [](ControllersClass& c) {
         return with<OptionsPanel_V2_Controller>(c.OptionsPanel_V2_Controller, [](auto& p) {
           p._Activate();
           p._MusicToggle_Action();
         });
       }},
      {"playerinfo",
       [](ControllersClass& c) {
         return with<PlayerInformation_Panel_Controller>(c._PlayerInformation_Panel_Controller,
                                                         [](auto& p) { p.Activate(); });
       }},
      {"editname",
       [](ControllersClass& c) {
         return with<EditPlayerName_Panel_Controller>(c.EditPlayerNamePanel, [](auto& p) { p.Activate(); });
       }},
      {"editname-typed",
       [](ControllersClass& c) {
         return with<EditPlayerName_Panel_Controller>(c.EditPlayerNamePanel, [](auto& p) {
           p.Activate();
           // The text is only placed in the field; updatePlayerName() is not called, so the shot
           // shows the form before submission.
           if (auto* f = p.selectedInputField.get()) f->setText("Zoë Ünal 李");
         });
       }},
      {"editname-empty",
       [](ControllersClass& c) {
         return with<EditPlayerName_Panel_Controller>(c.EditPlayerNamePanel, [](auto& p) {
           p.Activate();
           // Five spaces give a text that looks blank but has length 5; the next call then submits
           // it.
           if (auto* f = p.selectedInputField.get()) f->setText("     ");
           p.updatePlayerName();
         });
       }},
      {"deletefile",
       [](ControllersClass& c) {
         return with<DeletePlayerFile_Panel_Controller>(c.DeletePlayerFilePanel,
                                                        [](auto& p) { p.Activate(); });
       }},
      {"language",
       [](ControllersClass& c) {
         return with<SelectLanguage_Panel_Controller>(c.SelectLanguage_Panel_Controller,
                                                      [](auto& p) { p.Activate(); });
       }},
      {"rate",
       [](ControllersClass& c) {
         return with<RateGame_Panel_Controller>(c._RateGame_Panel_Controller, [](auto& p) { p.Activate(); });
       }},
      {"support",
       [](ControllersClass& c) {
         return with<SupportPanel_Controller>(c.SupportPanel, [](auto& p) { p.Activate(); });
       }},
      {"credits",
       [](ControllersClass& c) {
         // Only opens the panel. The scroll comes from main, which runs 60 * 23 = 1380 frames, 23
         // s on its 1/60 s clock, where other menus get 60 frames.
         return with<CreditPanel_Controller>(c.CreditPanel, [](auto& p) { p.Activate(); });
       }},
  };
  return table;
}

}  // namespace

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const Form& f : forms()) out.emplace_back(f.first);
  return out;
}

bool open(Game_Manager& manager, const std::string& form) {
  for (const Form& f : forms())
    if (form == f.first) return f.second(manager.Controllers);
  // An unknown name and an empty slot both give false. Since main passes only forms found in
  // names(), false there means the panel is absent.
  return false;
}

}  // namespace menu_forms
