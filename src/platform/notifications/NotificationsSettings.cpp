/*
 * Starts from the caller's defaults and lets the "notifications" section override mode and delay;
 * openedNotificationId passes through unchanged.
 */
#include "platform/notifications/NotificationsSettings.h"

#include <nlohmann/json.hpp>

NotificationsSettings NotificationsSettings::load(const std::string& dataFolder,
                                                  NotificationsSettings defaults) {
  NotificationsSettings s = std::move(defaults);
  s.behaviour.readFrom(StandInBehaviour::section(dataFolder, kSection), kSection);
  return s;
}
