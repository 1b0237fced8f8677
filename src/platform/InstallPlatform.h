#pragma once
// Adds the local stand-ins of the phone services to an engine, each providing its
// interface to the world (the store's asset packs and expansion file have their own,
// added by the assembly from AssetDeliverySettings).
#include "platform/PlatformSettings.h"

namespace engine {
class Engine;
}

void installPlatformServices(engine::Engine& engine, const PlatformSettings& settings);
