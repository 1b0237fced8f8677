/*
 * Registers one object handle as a field and adds no behaviour.
 */
#include "zorvik/level/Enable_Component_On_Trigger_Enter.h"

void Enable_Component_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Enable_Component_On_Trigger_Enter>& type) {
  type.field("objectWithComponents", &Enable_Component_On_Trigger_Enter::objectWithComponents);
}
