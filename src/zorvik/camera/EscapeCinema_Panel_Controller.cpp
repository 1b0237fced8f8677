/*
 * Runs the panel that asks whether to leave the intro film: it registers itself with the game
 * manager, fills in its texts, and on yes closes and puts the cinema manager into play mode.
 */
#include "zorvik/camera/EscapeCinema_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void EscapeCinema_Panel_Controller::describe(
    engine::ComponentTypeBuilder<EscapeCinema_Panel_Controller>& type) {
  type.method("Activate", &EscapeCinema_Panel_Controller::Activate)
      .method("Close_Panel", &EscapeCinema_Panel_Controller::Close_Panel)
      .method("Yes_Action", &EscapeCinema_Panel_Controller::Yes_Action);
}

void EscapeCinema_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance())
    manager->Controllers._EscapeCinema_Panel_Controller = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  yesBtnTxt = UiTexts::find(&object(), "yesBtnTxt");
  noBtnTxt = UiTexts::find(&object(), "noBtnTxt");
}

void EscapeCinema_Panel_Controller::start() {
  UiTexts::localize(msgTxt, "dKey_msgTxt_escapeFilm", 27);
  UiTexts::localize(yesBtnTxt, "dKey_buttonTxt_yes", 23);
  UiTexts::localize(noBtnTxt, "dKey_buttonTxt_no", 23);
}

void EscapeCinema_Panel_Controller::Yes_Action() {
  // Without a loaded animations controller the press is ignored, so the panel stays open and the
  // film plays on.
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Close_Panel();
  if (Cinema_Manager* cinema = Cinema_Manager::Instance(world())) cinema->Activate_PlayCamera();
}
