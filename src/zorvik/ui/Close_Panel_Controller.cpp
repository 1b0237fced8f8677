/*
 * Deactivates the component's own object directly, without a closing animation.
 */
#include "zorvik/ui/Close_Panel_Controller.h"

#include "engine/object/SceneObject.h"

void Close_Panel_Controller::Close() { object().setActive(false); }
