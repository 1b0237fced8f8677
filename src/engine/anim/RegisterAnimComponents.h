#pragma once
#include "engine/object/ComponentRegistry.h"

namespace engine {

// Animator ("controller", "speed", "unscaledTime").
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace engine
