/*
 * Lays the "gameServices" section over the caller's defaults, key by key, so a missing key leaves
 * its default in place.
 */
#include "platform/gameservices/GameServicesSettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

GameServicesSettings GameServicesSettings::load(const std::string& dataFolder,
                                                GameServicesSettings defaults) {
  GameServicesSettings s = std::move(defaults);
  const nlohmann::json section = StandInBehaviour::section(dataFolder, kSection);
  s.behaviour.readFrom(section, kSection);
  // An empty name or id is treated like a missing one, so it cannot blank the default.
  if (auto name = standInText(section, kSection, "userName"); name && !name->empty()) s.userName = *name;
  if (auto id = standInText(section, kSection, "userId"); id && !id->empty()) s.userId = *id;
  if (auto answer = standInText(section, kSection, "interactiveAnswer")) {
    // The match is exact: "Yes" is unknown, gets logged and leaves the earlier answer standing.
    if (*answer == "ask")
      s.interactiveAnswer = InteractiveAnswer::Ask;
    else if (*answer == "yes")
      s.interactiveAnswer = InteractiveAnswer::Yes;
    else if (*answer == "no")
      s.interactiveAnswer = InteractiveAnswer::No;
    else
      engine::log::error("StandIns : \nunknown interactiveAnswer \"{}\"; ignored", *answer);
  }
  return s;
}
