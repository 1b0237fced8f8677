/*
 * On waking, marks its topmost ancestor, so the whole hierarchy persists.
 */
#include "zorvik/core/DontDestroyOnLoad_Controller.h"

#include "engine/object/World.h"

void DontDestroyOnLoad_Controller::awake() { world().dontDestroyOnLoad(object().root()); }
