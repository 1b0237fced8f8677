/*
 * Loads the analytics and remote configuration settings, each from its own section over the
 * defaults passed in. Remote configuration also has a source, which the section or a flag can set.
 */
#include "platform/analytics/AnalyticsSettings.h"

#include <nlohmann/json.hpp>

AnalyticsSettings AnalyticsSettings::load(const std::string& dataFolder, AnalyticsSettings defaults) {
  AnalyticsSettings s = std::move(defaults);
  s.behaviour.readFrom(StandInBehaviour::section(dataFolder, kSection), kSection);
  return s;
}

RemoteConfigSettings RemoteConfigSettings::load(const std::string& dataFolder,
                                                RemoteConfigSettings defaults) {
  RemoteConfigSettings s = std::move(defaults);
  const nlohmann::json section = StandInBehaviour::section(dataFolder, kSection);
  s.behaviour.readFrom(section, kSection);
  if (auto source = standInText(section, kSection, "source")) s.source = *source;
  return s;
}

bool RemoteConfigSettings::applyFlag(std::string_view argument) {
  constexpr std::string_view kSource = "--remote-config-source=";
  // The prefix includes the equals sign, so "--remote-config-source=abc" stores "abc" and nothing
  // after the sign stores an empty source. Other flags go on to the shared behaviour.
  if (argument.starts_with(kSource)) {
    source = std::string(argument.substr(kSource.size()));
    return true;
  }
  return behaviour.applyFlag(argument, kFlag);
}
