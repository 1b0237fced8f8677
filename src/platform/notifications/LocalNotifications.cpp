/*
 * Keeps the channels, the scheduled notifications and the permission in memory and writes them all
 * to one JSON file when a channel, a notification or an answered permission changes them. The
 * constructor loads that file, picks out the notification the game was opened with and only then
 * provides the object to the world. A channel must be registered before a notification can be sent
 * on it. beginFrame drives what depends on time: it lets a waiting permission answer arrive and
 * hands due notifications to the received handler, with delivered_ stopping a second delivery of
 * the same id.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace {

// Limit on scheduled_, kept both when loading and when sending.
constexpr int kMaxKept = 64;

// These names go into the file, and load() compares against "Allowed" and "Denied", so a changed
// spelling would lose a saved permission.
const char* permissionName(NotificationPermission p) {
  switch (p) {
    case NotificationPermission::NotRequested:
      return "NotRequested";
    case NotificationPermission::RequestPending:
      return "RequestPending";
    case NotificationPermission::Allowed:
      return "Allowed";
    case NotificationPermission::Denied:
      return "Denied";
  }
  return "NotRequested";
}

// The keys must stay the same as those notificationFrom() looks up; note that the time is stored
// as "fireTime".
nlohmann::json toJson(const Notification& n) {
  return {{"id", n.id},
          {"title", n.title},
          {"text", n.text},
          {"intentData", n.intentData},
          {"channelId", n.channelId},
          {"fireTime", n.fireTimeUnixSeconds}};
}

// An entry without an integer id and fire time is refused, because it could be neither identified
// nor timed. The texts are optional.
std::optional<Notification> notificationFrom(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  Notification n;
  // A missing member or one of another type becomes an empty string, where a direct get would
  // throw on the wrong type.
  auto text = [&j](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  auto id = j.find("id");
  auto fire = j.find("fireTime");
  if (id == j.end() || !id->is_number_integer() || fire == j.end() || !fire->is_number_integer())
    return std::nullopt;
  n.id = id->get<int>();
  n.fireTimeUnixSeconds = fire->get<std::int64_t>();
  n.title = text("title");
  n.text = text("text");
  n.intentData = text("intentData");
  n.channelId = text("channelId");
  return n;
}

}  // namespace

LocalNotifications::LocalNotifications(engine::Engine& engine, NotificationsSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  // Must come before the search below, which looks through the loaded notifications.
  load();
  if (settings_.openedNotificationId) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [&](const Notification& n) { return n.id == *settings_.openedNotificationId; });
    // opened_ is a copy, so cancelling or dropping the scheduled entry later does not change what
    // lastOpenedNotification() answers.
    if (it != scheduled_.end())
      opened_ = *it;
    else
      engine::log::warn("LocalNotifications : \nno notification {} to open the game with",
                        *settings_.openedNotificationId);
  }
  engine.world().provide<INotifications>(this);
}

std::string LocalNotifications::filePath() const {
  return engine_.paths().persistentDataPath + "/" + NotificationsSettings::kFileName;
}

// Whole seconds, the fraction cut off: 1,700,000,000,900,000 microseconds give 1,700,000,000.
std::int64_t LocalNotifications::nowUnix() const { return engine_.time().utcNowMicros() / 1000000; }

void LocalNotifications::load() {
  auto text = engine::atomic_file::read(filePath());
  if (!text) return;
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // catches.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::log::error("LocalNotifications : \n{} is not a JSON object; starting empty", filePath());
    return;
  }
  // A saved "RequestPending" falls to NotRequested: the waiting answer did not survive the
  // restart, and requestPermission() would return early if the state were still pending.
  if (auto it = json.find("permission"); it != json.end() && it->is_string())
    permission_ = *it == "Allowed"  ? NotificationPermission::Allowed
                  : *it == "Denied" ? NotificationPermission::Denied
                                    : NotificationPermission::NotRequested;
  // Ids start at 1 because sendNotification() returns 0 for a notification it did not take.
  if (auto it = json.find("nextId"); it != json.end() && it->is_number_integer())
    nextId_ = std::max(1, it->get<int>());
  // Unusable entries are skipped one by one; once 64 are kept, the later ones in the file are
  // ignored.
  if (auto it = json.find("scheduled"); it != json.end() && it->is_array())
    for (const auto& entry : *it)
      if (auto n = notificationFrom(entry); n && scheduled_.size() < kMaxKept) {
        scheduled_.push_back(*n);
        // Keeps new ids above the loaded ones even if the stored counter lags: a nextId of 5 with
        // an entry of id 9 gives 10.
        nextId_ = std::max(nextId_, n->id + 1);
      }
  if (auto it = json.find("channels"); it != json.end() && it->is_array())
    for (const auto& c : *it)
      if (c.is_object() && c.contains("id") && c["id"].is_string()) {
        NotificationChannel ch;
        ch.id = c["id"];
        ch.name = c.value("name", "");
        ch.description = c.value("description", "");
        channels_.push_back(ch);
      }
}

// Writes the whole state each time. A failure is only logged and the memory stays as it is, so the
// next successful save catches up.
void LocalNotifications::save() const {
  nlohmann::json channels = nlohmann::json::array(), scheduled = nlohmann::json::array();
  for (const auto& c : channels_)
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", static_cast<int>(c.importance)},
                        {"canBypassDnd", c.canBypassDnd},
                        {"canShowBadge", c.canShowBadge},
                        {"enableLights", c.enableLights},
                        {"enableVibration", c.enableVibration},
                        {"lockScreenPublic", c.lockScreenPublic}});
  for (const auto& n : scheduled_) scheduled.push_back(toJson(n));
  const nlohmann::json root = {{"permission", permissionName(permission_)},
                               {"nextId", nextId_},
                               {"channels", channels},
                               {"scheduled", scheduled}};
  if (!engine::Paths::ensureFolder(engine_.paths().persistentDataPath) ||
      !engine::atomic_file::write(filePath(), root.dump(2)))
    engine::log::error("LocalNotifications : \ncannot write {}", filePath());
}

void LocalNotifications::requestPermission() {
  // A refusal does not stop a new request; only a granted or still waiting one does.
  if (permission_ == NotificationPermission::Allowed || permission_ == NotificationPermission::RequestPending)
    return;
  permission_ = NotificationPermission::RequestPending;
  // The answer comes from pending_.advance() in beginFrame(), never from inside this call. The
  // pending state itself is not saved here.
  pending_.add(settings_.behaviour, engine_.time().realtimeSinceStartup(), [this](bool ok) {
    permission_ = ok ? NotificationPermission::Allowed : NotificationPermission::Denied;
    save();
  });
}

void LocalNotifications::registerChannel(const NotificationChannel& channel) {
  // Registering an id again replaces the earlier channel, so ids stay unique among the registered
  // ones; the new entry goes to the end.
  std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
  channels_.push_back(channel);
  save();
}

int LocalNotifications::sendNotification(Notification notification, const std::string& channelId) {
  if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; })) {
    engine::log::error("LocalNotifications : \nno channel \"{}\"; notification dropped", channelId);
    return 0;
  }
  // At the limit the entry at the front, the earliest added, makes room, whatever its fire time.
  if (scheduled_.size() >= kMaxKept) scheduled_.erase(scheduled_.begin());
  // Overwrites the id and channel the caller may have filled in.
  notification.id = nextId_++;
  notification.channelId = channelId;
  scheduled_.push_back(notification);
  save();
  engine::log::info("LocalNotifications : \nscheduled {} \"{}\" for {}", notification.id, notification.title,
                    notification.fireTimeUnixSeconds);
  return notification.id;
}

void LocalNotifications::cancelAllNotifications() {
  scheduled_.clear();
  // The cancelled ids no longer need to be remembered, as new notifications get higher ones.
  delivered_.clear();
  save();
}

void LocalNotifications::beginFrame(engine::Engine& engine) {
  // Runs before the early return, since a permission answer must arrive even when nothing is
  // scheduled.
  pending_.advance(engine.time().realtimeSinceStartup());
  if (scheduled_.empty()) return;
  const std::int64_t now = nowUnix();
  for (const Notification& n : scheduled_) {
    // A fire time equal to the current second is already due. Delivered entries stay in scheduled_
    // until cancelled or pushed out, so they are recognised by id here.
    if (n.fireTimeUnixSeconds > now ||
        std::find(delivered_.begin(), delivered_.end(), n.id) != delivered_.end())
      continue;
    delivered_.push_back(n.id);
    if (received_) received_(n);
  }
}
