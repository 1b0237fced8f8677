#pragma once
// The settings of every stand-in, read together: each one's section of "standIns.json"
// in the data folder, then the command-line flags (which win). The store's asset packs
// and expansion file read their own section (AssetDeliverySettings).
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/device/DeviceSettings.h"
#include "platform/gameservices/GameServicesSettings.h"
#include "platform/notifications/NotificationsSettings.h"

struct PlatformSettings {
  GameServicesSettings gameServices;
  AdSettings ads;
  AnalyticsSettings analytics;
  RemoteConfigSettings remoteConfig;
  NotificationsSettings notifications;
  DeviceSettings device;
  // A development build: SDK debug logging, the development content address, "DEV: ".
  bool development = false;

  // Reads every section; then applies `flags` ("--ads=fails", "--referrer=TEXT", ...).
  // A flag no stand-in knows is logged and skipped.
  static PlatformSettings load(const std::string& dataFolder, const std::vector<std::string>& flags = {});
  // True when the flag belongs to a stand-in (its value may still be bad, which is logged).
  bool applyFlag(std::string_view flag);
  // Whether `flag` (without its value) is one of the stand-ins' flags.
  static bool isStandInFlag(std::string_view flag);
};
