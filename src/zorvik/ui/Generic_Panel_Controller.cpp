/*
 * Ties the time scale to a panel: onEnable() stops game time, and Close_Panel() starts it again
 * before switching the object off.
 */
#include "zorvik/ui/Generic_Panel_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/ui/PanelParts.h"

void Generic_Panel_Controller::describe(engine::ComponentTypeBuilder<Generic_Panel_Controller>& type) {
  type.method("Show", &Generic_Panel_Controller::Show)
      .method("Hide", &Generic_Panel_Controller::Hide)
      .method("Close_Panel", &Generic_Panel_Controller::Close_Panel);
}

void Generic_Panel_Controller::Close_Panel() {
  // The scale becomes 1, not the value it had before the panel opened.
  world().time().setTimeScale(1);
  object().setActive(false);
}

void Generic_Panel_Controller::onEnable() {
  PanelParts::moveToNextToLast(object());
  world().time().setTimeScale(0);
}
