/*
 * Runs a yes/no panel on top of Panel_Controller. Its awake registers the panel with Game_Manager
 * and looks up the texts, which start then localizes. Yes_Action closes the panel, reports the
 * skip and finally ends the guide that Game_Manager holds.
 */
#include "zorvik/guide/skipStartupGuide_panelController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/guide/GameServiceReports.h"
#include "zorvik/guide/StartupGuide_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void skipStartupGuide_panelController::describe(
    engine::ComponentTypeBuilder<skipStartupGuide_panelController>& type) {
  type.method("Activate", &skipStartupGuide_panelController::Activate)
      .method("Close_Panel", &skipStartupGuide_panelController::Close_Panel)
      .method("Yes_Action", &skipStartupGuide_panelController::Yes_Action);
}

void skipStartupGuide_panelController::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance())
    manager->Controllers.skipStartupGuide_panelController = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  yesBtnTxt = UiTexts::find(&object(), "yesBtnTxt");
  noBtnTxt = UiTexts::find(&object(), "noBtnTxt");
}

void skipStartupGuide_panelController::start() {
  UiTexts::localize(msgTxt, "dKey_msgTxt_skipIntro", 27);
  UiTexts::localize(yesBtnTxt, "dKey_buttonTxt_yes", 23);
  UiTexts::localize(noBtnTxt, "dKey_buttonTxt_no", 23);
}

void skipStartupGuide_panelController::Yes_Action() {
  // Until the panel's animations are loaded, a press is ignored as a whole: the panel stays,
  // nothing is reported and the guide goes on.
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Close_Panel();
  // Reporting is optional: without the service the guide is still ended below.
  if (GameServiceReports* reports = GameServiceReports::of(world(), "the skip event")) {
    reports->LogEvent("action", kSkippedEvent);
    reports->DesignEvent(std::string("action:") + kSkippedEvent);
  }
  // The manager or its guide may be absent; either case leads to the warning, with the panel
  // already told to close.
  Game_Manager* manager = Game_Manager::existing();
  if (StartupGuide_Controller* guide = manager ? manager->Controllers.StartupGuide.get() : nullptr)
    guide->Deactivate();
  else
    engine::log::warn("skipStartupGuide_panelController : \nno start-up guide to end");
}
