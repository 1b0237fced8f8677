/*
 * Builds six local services and hands each to the engine, which takes ownership through the unique
 * pointer. Each gets its own part of the settings; the device part is copied first because one of
 * its fields depends on the running process.
 */
#include "platform/InstallPlatform.h"

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalRemoteConfig.h"
#include "platform/device/LocalDeviceServices.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/notifications/LocalNotifications.h"

void installPlatformServices(engine::Engine& engine, const PlatformSettings& settings) {
  engine.addSystem(std::make_unique<LocalGameServices>(engine, settings.gameServices));
  engine.addSystem(std::make_unique<LocalAdMediation>(engine, settings.ads));
  engine.addSystem(std::make_unique<LocalAnalytics>(engine, settings.analytics));
  engine.addSystem(std::make_unique<LocalRemoteConfig>(engine, settings.remoteConfig));
  engine.addSystem(std::make_unique<LocalNotifications>(engine, settings.notifications));
  DeviceSettings device = settings.device;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An unset variable comes back as null, so the pointer is tested before its first character, and
  // an empty value counts as unset.
  device.displayAvailable = !engine.headless() && ((display && *display) || (wayland && *wayland));
  engine.addSystem(std::make_unique<LocalDeviceServices>(engine, device));
}
