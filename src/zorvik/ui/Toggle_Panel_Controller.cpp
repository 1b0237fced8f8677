/*
 * Switches the panel set in its Panel_Controller field on or off, going by the panel object's own
 * active flag at each call, so it stays right when other code has opened or closed the panel
 * meanwhile.
 */
#include "zorvik/ui/Toggle_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"

void Toggle_Panel_Controller::describe(engine::ComponentTypeBuilder<Toggle_Panel_Controller>& type) {
  type.field("Panel_Controller", &Toggle_Panel_Controller::Panel_Controller)
      .method("Toggle_Panel", &Toggle_Panel_Controller::Toggle_Panel);
}

void Toggle_Panel_Controller::Toggle_Panel() {
  Generic_Panel_Controller* panel = Panel_Controller.get();
  if (!panel) {
    engine::log::error("Toggle_Panel_Controller : \nno panel set on \"{}\"", object().name());
    return;
  }
  panel->SetActive(!panel->object().activeSelf());
}
