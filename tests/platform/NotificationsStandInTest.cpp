// The notifications stand-in: permission in its three modes, notifications kept in
// notifications.json across starts, cancelled, delivered while running and opened at start.
#include "PlatformFixture.h"
#include "platform/notifications/LocalNotifications.h"

namespace {

using platform_test::LogCapture;
using platform_test::PlatformFixture;

class NotificationsStandIn : public PlatformFixture {
 protected:
  // Registers channel_id up front, because sendNotification() returns 0 for a channel it does not
  // know. The opened id plays the notification that started the game.
  LocalNotifications& notifications(StandInMode mode = StandInMode::Answers, std::optional<int> opened = {}) {
    NotificationsSettings s;
    s.behaviour.mode = mode;
    s.behaviour.delaySeconds = 1;
    s.openedNotificationId = opened;
    auto& n = engine().addSystem(std::make_unique<LocalNotifications>(engine(), s));
    n.registerChannel({"channel_id", "Default Channel", "Generic notifications"});
    return n;
  }
  static Notification note(const std::string& title, std::int64_t fireTime, std::string data = "") {
    Notification n;
    n.title = title;
    n.text = "text";
    n.fireTimeUnixSeconds = fireTime;
    n.intentData = std::move(data);
    return n;
  }
};

TEST_F(NotificationsStandIn, PermissionIsGrantedRefusedOrStaysPending) {
  struct Case {
    StandInMode mode;
    NotificationPermission after;
  };
  for (const Case& c : {Case{StandInMode::Answers, NotificationPermission::Allowed},
                        Case{StandInMode::Fails, NotificationPermission::Denied},
                        Case{StandInMode::Silent, NotificationPermission::RequestPending}}) {
    SCOPED_TRACE(standInModeName(c.mode));
    // Removes what an earlier round may have saved, so that it cannot decide this mode's result.
    std::filesystem::remove(root_ / "data" / "notifications.json");
    makeEngine();
    LocalNotifications& n = notifications(c.mode);
    n.requestPermission();
    EXPECT_EQ(n.permission(), NotificationPermission::RequestPending);
    // Thirty virtual seconds are far past the one-second delay, so a request still pending in
    // Silent mode is unanswered, not just late.
    seconds(30);
    EXPECT_EQ(n.permission(), c.after);
  }
}

TEST_F(NotificationsStandIn, ScheduledNotificationsOutliveTheRunAndOpenTheNextOne) {
  LocalNotifications& n = notifications();
  const int lives = n.sendNotification(note("Messge From Fairy", 1767225600 + 900), "channel_id");
  const int reward =
      n.sendNotification(note("Free Diamonds", 1767225600 + 3600, "{'action':'freeReward'}"), "channel_id");
  EXPECT_EQ(n.sendNotification(note("lost", 0), "no_channel"), 0) << "unknown channel";
  EXPECT_NE(lives, reward);
  // The first engine is still alive here, so the file has to be written before shutdown.
  EXPECT_NE(read("notifications.json").find("Free Diamonds"), std::string::npos);

  makeEngine();  // the player taps the reward notification later
  LocalNotifications& next = notifications(StandInMode::Answers, reward);
  ASSERT_TRUE(next.lastOpenedNotification());
  EXPECT_EQ(next.lastOpenedNotification()->title, "Free Diamonds");
  EXPECT_EQ(next.lastOpenedNotification()->intentData, "{'action':'freeReward'}");
  next.cancelAllNotifications();
  EXPECT_TRUE(next.scheduled().empty());
  EXPECT_TRUE(next.lastOpenedNotification()) << "the opening notification is still known";

  makeEngine();
  LogCapture log;
  EXPECT_FALSE(notifications(StandInMode::Answers, reward).lastOpenedNotification()) << "cancelled";
  EXPECT_TRUE(log.has(engine::log::Level::Warn, "no notification"));
}

TEST_F(NotificationsStandIn, ANotificationDueWhileRunningGoesToTheHandlerOnce) {
  LocalNotifications& n = notifications();
  std::vector<std::string> received;
  n.setReceivedHandler([&](const Notification& x) { received.push_back(x.title); });
  // Due two seconds after the fixture's start time: nothing has arrived after 1 s, and by 6 s it
  // has arrived exactly once. The other is due at 100 s, which this test never reaches.
  n.sendNotification(note("soon", 1767225600 + 2), "channel_id");
  n.sendNotification(note("later", 1767225600 + 100), "channel_id");
  seconds(1);
  EXPECT_TRUE(received.empty());
  seconds(5);
  EXPECT_EQ(received, std::vector<std::string>{"soon"});
}

}  // namespace
