#pragma once
// The advertising stand-in's settings: the "ads" section of "standIns.json" and the flags
// --ads=MODE, --ads-delay=S (the time an ad takes to load).
//
//   {"ads": {"mode": "answers", "delaySeconds": 1, "adSeconds": 5, "rewardAmount": 1}}
#include <string>
#include <string_view>

#include "platform/standin/StandInBehaviour.h"

struct AdSettings {
  static constexpr const char* kSection = "ads";
  static constexpr const char* kFlag = "ads";

  StandInBehaviour behaviour;
  double adSeconds = 5;  // the countdown of a shown ad, in real seconds
  double rewardAmount = 1;
  std::string rewardCurrency = "reward";

  static AdSettings load(const std::string& dataFolder, AdSettings defaults);
  bool applyFlag(std::string_view argument) { return behaviour.applyFlag(argument, kFlag); }
};
