#pragma once
// The local-notifications package stood in for by "notifications.json" in the data
// folder, which keeps the channels, the granted permission and the notifications
// scheduled and not cancelled (what the phone would still show later). The notification
// that opened the game is the one of that file named by --open-notification, as it was
// when the game started. The permission request is answered after the settings' delay:
// granted ("answers"), refused ("fails") or never ("silent"). A scheduled notification
// whose moment comes while the game runs goes to the received handler.
// Provides itself to the world as INotifications.
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "platform/notifications/INotifications.h"
#include "platform/notifications/NotificationsSettings.h"
#include "platform/standin/PendingAnswers.h"

namespace engine {
class Engine;
}

class LocalNotifications final : public engine::EngineSystem, public INotifications {
 public:
  LocalNotifications(engine::Engine& engine, NotificationsSettings settings);

  std::string filePath() const;
  const std::vector<Notification>& scheduled() const { return scheduled_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  void requestPermission() override;
  NotificationPermission permission() const override { return permission_; }
  void registerChannel(const NotificationChannel& channel) override;
  int sendNotification(Notification notification, const std::string& channelId) override;
  void cancelAllNotifications() override;
  std::optional<Notification> lastOpenedNotification() const override { return opened_; }
  void setReceivedHandler(std::function<void(const Notification&)> handler) override {
    received_ = std::move(handler);
  }

  void beginFrame(engine::Engine& engine) override;

 private:
  void load();
  void save() const;
  std::int64_t nowUnix() const;

  engine::Engine& engine_;
  NotificationsSettings settings_;
  PendingAnswers pending_;
  NotificationPermission permission_ = NotificationPermission::NotRequested;
  std::vector<NotificationChannel> channels_;
  std::vector<Notification> scheduled_;
  std::vector<int> delivered_;  // shown while running, kept until cancelled
  std::optional<Notification> opened_;
  std::function<void(const Notification&)> received_;
  int nextId_ = 1;
};
