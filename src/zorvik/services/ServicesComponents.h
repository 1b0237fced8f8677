#pragma once
// The scene components of the services folder, for scene files to name.
#include "engine/object/ComponentRegistry.h"

// RegisterAudio (_audioSource) and PlayAudio_OnTriggerEnter (_clipName, otherTriggerName,
// timeOutBeforeStart).
void registerServicesComponents(engine::ComponentRegistry& registry);
