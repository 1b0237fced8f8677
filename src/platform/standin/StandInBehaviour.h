#pragma once
// The mode and delay of one stand-in, from its section of "standIns.json" in the data
// folder and then from its two flags:
//
//   {"gameServices": {"mode": "fails", "delaySeconds": 2}, "ads": {"mode": "silent"}}
//   --game-services=answers|fails|silent   --game-services-delay=SECONDS
//
// A missing file or section is no error; a malformed file or a bad value is logged and
// the default kept.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/standin/StandInMode.h"

struct StandInBehaviour {
  static constexpr const char* kFileName = "standIns.json";
  static constexpr double kMaxDelaySeconds = 3600;

  StandInMode mode = StandInMode::Answers;
  double delaySeconds = 0.5;  // unscaled seconds from a request to its answer

  // Reads mode and delay from the section; returns the section (null when absent).
  static nlohmann::json section(const std::string& dataFolder, const char* sectionName);
  void readFrom(const nlohmann::json& section, const char* sectionName);
  // "--<flagName>=MODE" and "--<flagName>-delay=S": true when `argument` is one of the two
  // and its value is good; a bad value is logged.
  bool applyFlag(std::string_view argument, std::string_view flagName);
};

// Reads the text member `key` of a section; logs a member that is not a text.
std::optional<std::string> standInText(const nlohmann::json& section, const char* sectionName,
                                       const char* key);
// Parses seconds in [0, 3600]; nothing for anything else.
std::optional<double> standInSeconds(std::string_view text);
