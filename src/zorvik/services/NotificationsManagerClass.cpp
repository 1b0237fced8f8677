/*
 * Schedules the game's local notifications and pays out the diamonds promised by the reward one.
 * Each scheduled reward is noted by id and fire time in a file of owed rewards, and an opened
 * notification has to match an entry there before anything is credited. At the start initializeCo
 * asks for permission, registers the channel, handles the opened notification and then cancels
 * what is still pending. Schedule sets up new ones once a save is loaded. Without a notification
 * service on the device, the steps that need it are skipped.
 */
#include "zorvik/services/NotificationsManagerClass.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/storage/AtomicFile.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/services/AnalyticsEvents.h"

namespace {
constexpr std::size_t kMaxRewardsKept = 32;
}

NotificationsManagerClass::NotificationsManagerClass(Game_Manager& manager) : _manager(manager) {}

INotifications* NotificationsManagerClass::sdk() const { return _manager.world().service<INotifications>(); }
std::chrono::sys_seconds NotificationsManagerClass::now() const {
  return _manager.CommonMethods.LiveDateTime();
}

std::string NotificationsManagerClass::rewardsPath() const {
  auto* engine = _manager.world().service<engine::Engine>();
  return engine ? engine->paths().persistentDataPath + kRewardsFile : std::string();
}

std::vector<NotificationsManagerClass::Reward> NotificationsManagerClass::readRewards() const {
  std::vector<Reward> rewards;
  auto text = engine::atomic_file::read(rewardsPath());
  if (!text) return rewards;
  // With exceptions switched off, broken JSON comes back as a discarded value, which is no array
  // and so takes the same way out as a wrong type.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_array()) {
    engine::log::error("NotificationsManager : \n{} is not a list; no reward is owed", rewardsPath());
    return rewards;
  }
  for (const auto& r : json)
    if (r.is_object() && r.contains("id") && r["id"].is_number_integer() && r.contains("fireTime") &&
        r["fireTime"].is_number_integer())
      rewards.push_back({r["id"].get<int>(), r["fireTime"].get<std::int64_t>()});
  return rewards;
}

void NotificationsManagerClass::writeRewards(const std::vector<Reward>& rewards) const {
  nlohmann::json json = nlohmann::json::array();
  // New rewards are appended, so the oldest stand in front and are the ones dropped: with 33
  // entries, from is 1 and the first is left out.
  const std::size_t from = rewards.size() > kMaxRewardsKept ? rewards.size() - kMaxRewardsKept : 0;
  for (std::size_t i = from; i < rewards.size(); ++i)
    json.push_back({{"id", rewards[i].id}, {"fireTime", rewards[i].fireTime}});
  if (!engine::atomic_file::write(rewardsPath(), json.dump()))
    engine::log::error("NotificationsManager : \ncannot write {}", rewardsPath());
}

engine::Routine NotificationsManagerClass::initializeCo() {
  RequestNotificationPermission();
  // The answer is waited for, but not for ever: a request the phone never answers must
  // not hold the boot.
  double waited = 0;
  // The service is looked up anew on each pass, so the wait also ends if it disappears. waited
  // adds up the pauses asked for, not measured time.
  while (sdk() && sdk()->permission() == NotificationPermission::RequestPending &&
         waited < kPermissionWaitSeconds) {
    co_await engine::WaitRealSeconds{0.25};
    waited += 0.25;
  }
  RegisterNotificationChannel();
  ReadLastNotification();
  CancelNotifications();
}

void NotificationsManagerClass::RequestNotificationPermission() {
  if (INotifications* n = sdk())
    n->requestPermission();
  else
    engine::log::warn("NotificationsManager : \nno local notifications on this device");
}

void NotificationsManagerClass::RegisterNotificationChannel() {
  INotifications* n = sdk();
  if (!n) return;
  NotificationChannel c;
  c.id = channelId;
  c.name = channelName;
  c.description = channelDesc;
  c.importance = NotificationChannel::Importance::High;
  c.canBypassDnd = false;
  c.canShowBadge = true;
  c.enableLights = true;
  c.enableVibration = true;
  c.lockScreenPublic = true;
  n->registerChannel(c);
  n->setReceivedHandler([](const Notification& x) {
    engine::log::info("NotificationsManager : \nreceived {} \"{}\" \"{}\" on {}", x.id, x.title, x.text,
                      x.channelId);
  });
}

void NotificationsManagerClass::ReadLastNotification() {
  INotifications* n = sdk();
  if (!n) return;
  if (auto opened = n->lastOpenedNotification()) processOpenedNotification(*opened);
}

void NotificationsManagerClass::processOpenedNotification(const Notification& _notification) {
  // Without a save there is no balance to credit. The owed entry has not been touched yet at this
  // point, so it stays in the file.
  if (!_manager.StorageManager || !_manager.StorageManager->IsThereAFileToLoad()) return;
  engine::log::info("IntentData : {}", _notification.intentData);
  // The data is written with single quotes; a double quote inside it is no data of ours.
  std::string text = _notification.intentData;
  if (text.find('"') != std::string::npos || text.size() > 1024) {
    engine::log::warn("NotificationsManager : \nthe notification's data is not ours; nothing credited");
    return;
  }
  // JSON needs double quotes: {'action':'freeReward'} becomes {"action":"freeReward"}. An
  // apostrophe inside a value would be swapped too and break the parse.
  for (char& c : text)
    if (c == '\'') c = '"';
  auto json = nlohmann::json::parse(text, nullptr, false);
  // The order matters: operator[] throws on a value that is neither an object nor null, so each
  // level is checked before it is indexed. A missing member reads as null and fails its type
  // check.
  if (json.is_discarded() || !json.is_object() || !json["action"].is_string() || !json["data"].is_object() ||
      !json["data"]["reward"].is_string()) {
    engine::log::warn(
        "NotificationsManager : \nthe notification's data cannot be read ({}); nothing credited",
        _notification.intentData.empty() ? "none" : "malformed");
    return;
  }
  if (json["action"] != "freeReward" || json["data"]["reward"] != "diamonds") return;

  // Credited once, for a notification this game scheduled whose moment has come; the
  // amount is the game's own, whatever the data says.
  std::vector<Reward> rewards = readRewards();
  const std::int64_t t = now().time_since_epoch().count();
  auto it =
      std::find_if(rewards.begin(), rewards.end(), [&](const Reward& r) { return r.id == _notification.id; });
  // The id alone is not enough; the fire time must equal the recorded one to the second, and it
  // must not lie in the future.
  if (it == rewards.end() || it->fireTime != _notification.fireTimeUnixSeconds || it->fireTime > t) {
    engine::log::warn(
        "NotificationsManager : \nnotification {} is not a reward this game owes; nothing credited",
        _notification.id);
    return;
  }
  // The entry is removed and the file written before the diamonds are added, so a stop between the
  // two loses the reward rather than paying it twice.
  rewards.erase(it);
  writeRewards(rewards);

  playerDataClass& record = Data_Vault::playerData;
  // Stays 0 when the stored text has no leading number or one too large for long long; the balance
  // then becomes just kFreeDiamondsAmount.
  long long diamonds = 0;
  try {
    diamonds = std::stoll(record.diamonds.value_or("0"));
  } catch (const std::exception&) {
    engine::log::warn("NotificationsManager : \ndiamonds \"{}\" is not a number; counted as 0",
                      record.diamonds.value_or(""));
  }
  record.diamonds = std::to_string(diamonds + kFreeDiamondsAmount);
  _manager.StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  AnalyticsEvents::freeRewardCollected(_manager, kFreeDiamondsAmount, "diamonds");
}

// Gives today's reward hour in the phone's local time if that is still ahead, otherwise the same
// hour kRewardEveryDays later. Exactly on the hour counts as passed.
std::chrono::sys_seconds NotificationsManagerClass::rewardFireTime(std::chrono::sys_seconds nowUtc) {
  const std::time_t t = static_cast<std::time_t>(nowUtc.time_since_epoch().count());
  std::tm local{};
  localtime_r(&t, &local);
  std::tm at = local;
  at.tm_hour = kRewardHourLocal;
  at.tm_min = 0;
  at.tm_sec = 0;
  // -1 lets mktime work out whether daylight saving applies at the target time; the flag copied
  // from now could be an hour off across a clock change.
  at.tm_isdst = -1;
  std::time_t fire = std::mktime(&at);
  if (t >= fire) {
    at = local;
    // May run past the end of the month, which mktime carries over: with a step of 4, January 30
    // becomes 34 and comes out as February 3.
    at.tm_mday += kRewardEveryDays;
    at.tm_hour = kRewardHourLocal;
    at.tm_min = 0;
    at.tm_sec = 0;
    at.tm_isdst = -1;
    fire = std::mktime(&at);
  }
  return std::chrono::sys_seconds(std::chrono::seconds(fire));
}

void NotificationsManagerClass::Schedule() {
  if (!_manager.StorageManager || !_manager.StorageManager->fileLoaded) return;
  schedule_livesReady_notification();
  schedule_getYourEvery4DaysReward();
}

void NotificationsManagerClass::schedule_livesReady_notification() {
  INotifications* n = sdk();
  // An unset callback counts as 0, and with nothing left to recover no notification is sent.
  const std::int64_t s = totalRecoveryTime ? totalRecoveryTime() : 0;
  if (!n || s <= 0) return;
  Notification x;
  x.title = "Messge From Fairy";
  x.text = "All aggs are now ready, let's go";
  x.fireTimeUnixSeconds = now().time_since_epoch().count() + s;
  n->sendNotification(x, channelId);
}

void NotificationsManagerClass::schedule_getYourEvery4DaysReward() {
  INotifications* n = sdk();
  if (!n) return;
  const auto fire = rewardFireTime(now());
  engine::log::info("_fireTime {}", DateTimeText::format(fire));
  Notification x;
  x.title = "Free Diamonds";
  x.text = "Hey " + Data_Vault::playerData.playerName.value_or("") + ", here free 100 Diamonds";
  x.intentData = kRewardIntentData;
  x.fireTimeUnixSeconds = fire.time_since_epoch().count();
  const int id = n->sendNotification(x, channelId);
  // Id 0 is taken as not scheduled, so no reward is recorded as owed.
  if (id == 0) return;
  std::vector<Reward> rewards = readRewards();
  // Stores the very fire time that was sent, since processOpenedNotification compares the two for
  // equality.
  rewards.push_back({id, x.fireTimeUnixSeconds});
  writeRewards(rewards);
}

void NotificationsManagerClass::CancelNotifications() {
  if (INotifications* n = sdk()) n->cancelAllNotifications();
  // A cancelled reward notification was never shown, so it is owed no more; one whose
  // moment came while the game was away stays owed until it is opened.
  std::vector<Reward> rewards = readRewards();
  const std::int64_t t = now().time_since_epoch().count();
  const auto before = rewards.size();
  // With now at 400, a reward due at 500 is dropped and one due at 300 or 400 is kept.
  std::erase_if(rewards, [t](const Reward& r) { return r.fireTime > t; });
  if (rewards.size() != before) writeRewards(rewards);
}

void NotificationsManagerClass::OnDestroy() {
  // If another manager is the current one, the handler is left alone, as it may be the one that
  // manager registered.
  if (Game_Manager::existing() != &_manager) return;
  if (INotifications* n = sdk()) n->setReceivedHandler({});
}
