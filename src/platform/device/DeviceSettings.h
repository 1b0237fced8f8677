#pragma once
// The device stand-in's settings: the "review" section of "standIns.json" (mode and
// delay of the review flow), the flags --review=MODE, --review-delay=S, and the launch
// facts --referrer TEXT and --deeplink URL.
#include <string>
#include <string_view>

#include "platform/standin/StandInBehaviour.h"

struct DeviceSettings {
  static constexpr const char* kSection = "review";
  static constexpr const char* kFlag = "review";

  StandInBehaviour review;
  std::string installReferrer;
  std::string launchLink;
  // Opening an address runs xdg-open only with a display and after the player agreed.
  bool displayAvailable = false;

  static DeviceSettings load(const std::string& dataFolder, DeviceSettings defaults);
  bool applyFlag(std::string_view argument) { return review.applyFlag(argument, kFlag); }
};
