/*
 * Lays the "review" section over the caller's defaults; the other fields keep the values passed
 * in.
 */
#include "platform/device/DeviceSettings.h"

#include <nlohmann/json.hpp>

DeviceSettings DeviceSettings::load(const std::string& dataFolder, DeviceSettings defaults) {
  DeviceSettings s = std::move(defaults);
  s.review.readFrom(StandInBehaviour::section(dataFolder, kSection), kSection);
  return s;
}
