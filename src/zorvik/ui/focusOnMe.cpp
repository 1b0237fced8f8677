/*
 * Hands its own object to FocusSelection from the enable callback.
 */
#include "zorvik/ui/focusOnMe.h"

#include "zorvik/ui/FocusSelection.h"

void focusOnMe::onEnable() { FocusSelection::select(world(), &object()); }
