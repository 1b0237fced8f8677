/*
 * Refreshes activated_children from inputList on each update, then lets FocusCycle move the
 * selection when Tab is pressed.
 */
#include "zorvik/ui/switchFocus_inInputList.h"

#include "zorvik/ui/FocusCycle.h"

void switchFocus_inInputList::update() {
  FocusCycle::refresh(inputList, activated_children);
  if (isActiveAndEnabled() && listenToTabPress && FocusCycle::tabPressed(world())) tabFocus();
}

void switchFocus_inInputList::tabFocus() { FocusCycle::tab(world(), activated_children); }
