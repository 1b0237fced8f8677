#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "platform/notifications/INotifications.h"

class Game_Manager;

// Brings the player back: on pause and on quit it schedules a notification for the moment
// all lives are back and a free-diamonds one for 11:00 local time; on resume it cancels
// them. A free-diamonds notification that opened the game is credited once: the amount
// is this game's own, and only a notification this game scheduled (kept by id with its
// fire time in "notificationRewards.json") whose moment has come is honoured.
class NotificationsManagerClass {
 public:
  static constexpr const char* channelId = "channel_id";
  static constexpr const char* channelName = "Default Channel";
  static constexpr const char* channelDesc = "Generic notifications";
  static constexpr int kFreeDiamondsAmount = 100;
  static constexpr int kRewardHourLocal = 11;
  static constexpr int kRewardEveryDays = 4;
  static constexpr double kPermissionWaitSeconds = 10;
  static constexpr const char* kRewardsFile = "/notificationRewards.json";
  static constexpr const char* kRewardIntentData =
      "{\r\n                    'action' : 'freeReward',\r\n                    'data' : {\r\n               "
      "         "
      "'reward' : 'diamonds',\r\n                        'amount' : '100'\r\n                    }\r\n       "
      "         }";

  explicit NotificationsManagerClass(Game_Manager& manager);

  // Seconds until every life is back (the lives recovery); 0 when the stock is full.
  std::function<std::int64_t()> totalRecoveryTime;

  engine::Routine initializeCo();
  void RequestNotificationPermission();
  void RegisterNotificationChannel();
  void ReadLastNotification();
  void processOpenedNotification(const Notification& _notification);
  void Schedule();
  void CancelNotifications();
  void schedule_livesReady_notification();
  void schedule_getYourEvery4DaysReward();
  void OnDestroy();

  // Today's 11:00 local time, or that of four days later once it has come.
  static std::chrono::sys_seconds rewardFireTime(std::chrono::sys_seconds now);

 private:
  struct Reward {
    int id = 0;
    std::int64_t fireTime = 0;
  };
  INotifications* sdk() const;
  std::chrono::sys_seconds now() const;
  std::vector<Reward> readRewards() const;
  void writeRewards(const std::vector<Reward>& rewards) const;
  std::string rewardsPath() const;

  Game_Manager& _manager;
};
