/*
 * Reads the ad section of the data folder over the defaults passed in, so a value that is absent
 * or unusable leaves the default standing.
 */
#include "platform/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

AdSettings AdSettings::load(const std::string& dataFolder, AdSettings defaults) {
  AdSettings s = std::move(defaults);
  const nlohmann::json section = StandInBehaviour::section(dataFolder, kSection);
  s.behaviour.readFrom(section, kSection);
  if (!section.is_object()) return s;
  if (auto it = section.find("adSeconds"); it != section.end()) {
    // Both bounds are allowed: 0 gives an ad that is done at once, while 121 or a quoted "5" is
    // logged and the default stays.
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 120)
      s.adSeconds = it->get<double>();
    else
      engine::log::error("StandIns : \n\"adSeconds\" of \"ads\" is not 0 to 120; ignored");
  }
  if (auto it = section.find("rewardAmount"); it != section.end() && it->is_number())
    s.rewardAmount = it->get<double>();
  if (auto currency = standInText(section, kSection, "rewardCurrency")) s.rewardCurrency = *currency;
  return s;
}
