/*
 * Wraps a UI_Panel_Animations_Controller, obtained through PanelParts::attach, and opens or closes
 * it with fixed options. awake attaches it, and Activate tries again if the flag is still unset;
 * Close_Panel does nothing without one.
 */
#include "zorvik/ui/UI_standAlonePanel_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/Panel_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

using Anim = UI_Panel_Animations_Controller;

void UI_standAlonePanel_Controller::describe(
    engine::ComponentTypeBuilder<UI_standAlonePanel_Controller>& type) {
  type.method("Activate", &UI_standAlonePanel_Controller::Activate)
      .method("Close_Panel", &UI_standAlonePanel_Controller::Close_Panel);
}

void UI_standAlonePanel_Controller::awake() {
  PanelParts::attach(object(), _content, animationsController, _isAnimation_Controller_Added);
}

void UI_standAlonePanel_Controller::Activate() {
  if (!_isAnimation_Controller_Added)
    PanelParts::attach(object(), _content, animationsController, _isAnimation_Controller_Added);
  // These options pair with those in Close_Panel: no dialog entry is made, so none is removed, and
  // the timer is not paused, so it is not resumed.
  if (animationsController) animationsController->LoadPanel(Anim::AddToActiveDialogs::Disabled, false, false);
}

void UI_standAlonePanel_Controller::Close_Panel() {
  if (animationsController) animationsController->UnLoadPanel(Anim::RemoveFromActiveDialogs::Disabled, false);
}

bool UI_standAlonePanel_Controller::isLoaded() const { return PanelParts::isLoaded(animationsController); }

bool UI_standAlonePanel_Controller::isOpen() const { return Panel_Controller::isOpen(*this); }
