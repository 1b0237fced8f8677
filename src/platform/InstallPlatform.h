#pragma once
// Adds the local stand-ins of the phone services to an engine, each providing its
// interface to the world. The asset-pack and expansion-file stand-ins are added too.
#include "platform/PlatformSettings.h"

namespace engine {
class Engine;
}

void installPlatformServices(engine::Engine& engine, const PlatformSettings& settings);
