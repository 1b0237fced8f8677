/*
 * Gathers the settings in two passes: the sections from the data folder first, then the flags over
 * them, so a flag wins over the file. A flag is tried against the few handled here and then
 * offered to each section in turn. Asking whether a flag is known works on its bare name, while
 * applying it needs the full text with its value.
 */
#include "platform/PlatformSettings.h"

#include <charconv>

#include "engine/log/Log.h"

namespace {
constexpr std::string_view kReferrer = "--referrer=";
constexpr std::string_view kDeeplink = "--deeplink=";
constexpr std::string_view kOpenNotification = "--open-notification=";
constexpr std::string_view kPrefixes[] = {"--game-services", "--ads",           "--analytics",
                                          "--remote-config", "--notifications", "--review"};
}  // namespace

PlatformSettings PlatformSettings::load(const std::string& dataFolder,
                                        const std::vector<std::string>& flags) {
  PlatformSettings s;
  // The member's present value goes in as the defaults, so the initial values in the structs are
  // the starting point for the section.
  s.gameServices = GameServicesSettings::load(dataFolder, s.gameServices);
  s.ads = AdSettings::load(dataFolder, s.ads);
  s.analytics = AnalyticsSettings::load(dataFolder, s.analytics);
  s.remoteConfig = RemoteConfigSettings::load(dataFolder, s.remoteConfig);
  s.notifications = NotificationsSettings::load(dataFolder, s.notifications);
  s.device = DeviceSettings::load(dataFolder, s.device);
  for (const std::string& flag : flags)
    if (!s.applyFlag(flag)) engine::log::error("PlatformSettings : \nflag {} not applied", flag);
  return s;
}

bool PlatformSettings::isStandInFlag(std::string_view flag) {
  if (flag == "--referrer" || flag == "--deeplink" || flag == "--open-notification" || flag == "--dev")
    return true;
  // The comparison is with the whole name, so the caller must cut the value off first: "--ads" and
  // "--ads-delay" match, "--ads=fails" does not.
  for (std::string_view prefix : kPrefixes)
    if (flag == prefix || flag == std::string(prefix) + "-delay" ||
        (prefix == "--remote-config" && flag == "--remote-config-source"))
      return true;
  return false;
}

bool PlatformSettings::applyFlag(std::string_view flag) {
  if (flag == "--dev") {
    development = true;
    return true;
  }
  if (flag.starts_with(kReferrer)) {
    device.installReferrer = std::string(flag.substr(kReferrer.size()));
    return true;
  }
  if (flag.starts_with(kDeeplink)) {
    device.launchLink = std::string(flag.substr(kDeeplink.size()));
    return true;
  }
  if (flag.starts_with(kOpenNotification)) {
    const std::string_view v = flag.substr(kOpenNotification.size());
    int id = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), id);
    // Parsing stops at the first character that is no digit, so the end check is what rejects
    // "12x". Empty or overflowing text sets the error code, and "0" or "-3" fails the lower bound.
    if (ec != std::errc() || end != v.data() + v.size() || id < 1) {
      engine::log::error("PlatformSettings : \nbad notification id in {}", flag);
      return false;
    }
    notifications.openedNotificationId = id;
    return true;
  }
  // The first section that accepts the flag ends the search.
  return gameServices.applyFlag(flag) || ads.applyFlag(flag) || analytics.applyFlag(flag) ||
         remoteConfig.applyFlag(flag) || notifications.applyFlag(flag) || device.applyFlag(flag);
}
