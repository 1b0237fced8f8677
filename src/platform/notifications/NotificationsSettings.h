#pragma once
// The local-notifications stand-in's settings: the "notifications" section of
// "standIns.json" ({"mode": "answers", "delaySeconds": 0.5}, the permission request's
// answer), the flags --notifications=MODE, --notifications-delay=S, and
// --open-notification ID: the game was opened by tapping that notification.
#include <optional>
#include <string>
#include <string_view>

#include "platform/standin/StandInBehaviour.h"

struct NotificationsSettings {
  static constexpr const char* kSection = "notifications";
  static constexpr const char* kFlag = "notifications";
  static constexpr const char* kFileName = "notifications.json";

  StandInBehaviour behaviour;
  std::optional<int> openedNotificationId;

  static NotificationsSettings load(const std::string& dataFolder, NotificationsSettings defaults);
  bool applyFlag(std::string_view argument) { return behaviour.applyFlag(argument, kFlag); }
};
