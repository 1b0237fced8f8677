#pragma once
// What the game asks of the phone's local-notifications package: permission, a channel,
// sending a notification for a moment, cancelling them all, the notification that opened
// the game and a handler for notifications arriving while it runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum class NotificationPermission { NotRequested, RequestPending, Allowed, Denied };

struct NotificationChannel {
  std::string id, name, description;
  enum class Importance { Low, Default, High } importance = Importance::Default;
  bool canBypassDnd = false, canShowBadge = true, enableLights = true, enableVibration = true;
  bool lockScreenPublic = true;
};

struct Notification {
  int id = 0;  // given by sendNotification
  std::string title, text, intentData, channelId;
  std::int64_t fireTimeUnixSeconds = 0;
};

class INotifications {
 public:
  virtual ~INotifications() = default;
  virtual void requestPermission() = 0;
  virtual NotificationPermission permission() const = 0;
  virtual void registerChannel(const NotificationChannel& channel) = 0;
  // Returns the notification's id; 0 when it was not taken (unknown channel).
  virtual int sendNotification(Notification notification, const std::string& channelId) = 0;
  virtual void cancelAllNotifications() = 0;
  virtual std::optional<Notification> lastOpenedNotification() const = 0;
  virtual void setReceivedHandler(std::function<void(const Notification&)> handler) = 0;
};
