/*
 * Sends design, progression, error and ad events, and brings remote configuration into the game's
 * constants. Start subscribes to configuration updates, initializes the design analytics and then
 * requests the values. Each update runs MyOnRemoteConfigsUpdateFunction, which overwrites the
 * bundle address, the tester list and the constants in Data_Vault, keeping the present value where
 * a remote one is unusable. getRemoteConfigDataCo lets a caller wait a limited time for the
 * values, and events go out only after Start has set _started.
 */
#include "zorvik/services/GameAnalyticsManagerClass.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "platform/analytics/IRemoteConfig.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"

namespace {

// The constants a remote value may replace, each under its field's own name.
struct RemoteConstant {
  const char* key;
  // A pointer to a member, so one loop can read and write each constant. The fields are strings,
  // and numbers are stored as text too.
  std::string ConstantsClass::*field;
};
// To make another constant remotely adjustable, add a row here; the update function walks the
// table and needs no change.
constexpr RemoteConstant kRemoteConstants[] = {
    {"MinutesToRecoverALife", &ConstantsClass::MinutesToRecoverALife},
    {"MaxLives", &ConstantsClass::MaxLives},
    {"Chapter2UnlockTimeSpan", &ConstantsClass::Chapter2UnlockTimeSpan},
    {"Chapter3UnlockTimeSpan", &ConstantsClass::Chapter3UnlockTimeSpan},
    {"Chapter4UnlockTimeSpan", &ConstantsClass::Chapter4UnlockTimeSpan},
    {"Chapter5UnlockTimeSpan", &ConstantsClass::Chapter5UnlockTimeSpan},
    {"CastleUnlockTimeSpan", &ConstantsClass::CastleUnlockTimeSpan},
    {"ChapterUnlock_CalculationReferenceValue", &ConstantsClass::ChapterUnlock_CalculationReferenceValue},
    {"Lives_CalculationReferenceValue", &ConstantsClass::Lives_CalculationReferenceValue},
    {"PowerUps_TimeSlowers_A_CostInDiamonds", &ConstantsClass::PowerUps_TimeSlowers_A_CostInDiamonds},
    {"PowerUps_TimeSlowers_B_CostInDiamonds", &ConstantsClass::PowerUps_TimeSlowers_B_CostInDiamonds},
    {"PowerUps_TimeSlowers_C_CostInDiamonds", &ConstantsClass::PowerUps_TimeSlowers_C_CostInDiamonds},
    {"PowerUps_TimeSlowers_D_CostInDiamonds", &ConstantsClass::PowerUps_TimeSlowers_D_CostInDiamonds},
    {"PowerUps_PathShowers_A_CostInDiamonds", &ConstantsClass::PowerUps_PathShowers_A_CostInDiamonds},
    {"PowerUps_PathShowers_B_CostInDiamonds", &ConstantsClass::PowerUps_PathShowers_B_CostInDiamonds},
    {"PowerUps_PathShowers_C_CostInDiamonds", &ConstantsClass::PowerUps_PathShowers_C_CostInDiamonds},
    {"PowerUps_PathShowers_D_CostInDiamonds", &ConstantsClass::PowerUps_PathShowers_D_CostInDiamonds},
    {"Extras_TimeSlower_EffectDuration", &ConstantsClass::Extras_TimeSlower_EffectDuration},
    {"Extras_PathShower_EffectDuration", &ConstantsClass::Extras_PathShower_EffectDuration},
    {"rewardedVideoPacing_in_minutes", &ConstantsClass::rewardedVideoPacing_in_minutes},
    {"interstitialAdPacing_in_minutes", &ConstantsClass::interstitialAdPacing_in_minutes},
    {"freeTimeSecs", &ConstantsClass::freeTimeSecs},
    {"interveningAds", &ConstantsClass::interveningAds},
};

// Longer than any value the economy uses; a longer remote text is a mistake.
constexpr std::size_t kMaxConstantLength = 64;

}  // namespace

GameAnalyticsManagerClass::GameAnalyticsManagerClass(Game_Manager& manager) : _manager(manager) {}
// Unsubscribes so that the remote configuration does not keep a callback for a destroyed object.
GameAnalyticsManagerClass::~GameAnalyticsManagerClass() { onDestroy(); }

IDesignAnalytics* GameAnalyticsManagerClass::design() const {
  return _manager.world().service<IDesignAnalytics>();
}
IRemoteConfig* GameAnalyticsManagerClass::remote() const { return _manager.world().service<IRemoteConfig>(); }

void GameAnalyticsManagerClass::Start() {
  IDesignAnalytics* sdk = design();
  // Without design analytics nothing is subscribed or fetched either, and _started stays false, so
  // getRemoteConfigDataCo ends at once.
  if (!sdk) {
    engine::log::warn("GameAnalyticsMan : \nno design analytics on this device");
    return;
  }
  // Subscribing comes before the fetch, so that a quick answer is not missed. An existing
  // subscription is kept, so a second Start does not double the updates.
  if (IRemoteConfig* rc = remote(); rc && !_subscription) {
    Game_Manager* manager = &_manager;
    // Goes through the manager's pointer at each update, so an object already released is not
    // called.
    _subscription = rc->subscribe([manager] {
      if (manager->GameAnalyticsMan) manager->GameAnalyticsMan->MyOnRemoteConfigsUpdateFunction();
    });
  }
  sdk->initialize(CommonMethodsClass::isDevelopmentEnv());
  _started = true;
  if (IRemoteConfig* rc = remote()) rc->fetch();
}

engine::Routine GameAnalyticsManagerClass::getRemoteConfigDataCo() {
  IRemoteConfig* rc = remote();
  if (!_started || !rc) co_return;
  double waited = 0;
  // The small margin absorbs rounding in the summed waits. With steps of 0.1 and a limit of 1, ten
  // additions give 0.9999999999999999, and without the margin an eleventh wait would follow.
  while (!rc->isReady() && waited < kRemoteConfigWaitSeconds - 1e-9) {
    engine::log::info("waiting for remote-config data...");
    co_await engine::WaitRealSeconds{kRemoteConfigCheckSeconds};
    waited += kRemoteConfigCheckSeconds;
    // The service may have gone during the wait, so it is looked up again before the next test.
    rc = remote();
    if (!rc) co_return;
  }
  if (!rc->isReady())
    engine::log::warn("GameAnalyticsMan : \nno remote configuration after {} s; the defaults stay",
                      kRemoteConfigWaitSeconds);
}

void GameAnalyticsManagerClass::MyOnRemoteConfigsUpdateFunction() {
  IRemoteConfig* rc = remote();
  if (!rc) return;
  engine::log::info("GameAnalyticsMan: RemoteConfig data is ready");
  engine::log::info("{}", std::string(30, '='));
  _arrived = true;
  // The fallback is the address from an earlier update or, before the first one, the one in
  // Data_Vault.
  const std::string current =
      assetBundles_url.empty() ? Data_Vault::assetBundles.releaseUrl : assetBundles_url;
  assetBundles_url = rc->getValue("assetBundles_url", current);
  if (!assetBundles_url.empty()) Data_Vault::assetBundles.releaseUrl = assetBundles_url;

  const std::string testers = rc->getValue("testingPlayers", "");
  // An empty value clears the list, whereas a malformed one leaves the previous list in place.
  if (testers.empty()) {
    testingPlayers.clear();
  } else {
    // With exceptions switched off, bad JSON gives a discarded value that is not an array, so it
    // ends in the error branch below.
    auto json = nlohmann::json::parse(testers, nullptr, false);
    // Entries are collected apart and moved over only if all are valid: one bad entry among three
    // rejects the whole list.
    std::vector<testingPlayerClass> parsed;
    bool ok = json.is_array();
    for (const auto& entry : ok ? json : nlohmann::json::array()) {
      if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
        ok = false;
        break;
      }
      // An entry without "enabled" counts as disabled.
      parsed.push_back({entry["id"].get<std::string>(), entry.value("enabled", false)});
    }
    if (ok)
      testingPlayers = std::move(parsed);
    else
      engine::log::error(
          "GameAnalyticsMan : \n\"testingPlayers\" is not a list of {{id, enabled}}; the previous list "
          "stays");
  }

  for (const RemoteConstant& c : kRemoteConstants) {
    // A reference into Data_Vault, so the assignment at the end of the loop changes the live
    // constant.
    std::string& value = Data_Vault::constants.*c.field;
    const std::string remoteValue = rc->getValue(c.key, value);
    // A text of 64 bytes is accepted and one of 65 refused. Only the length is checked here, not
    // whether the text is a number. A refused value does not stop the others.
    if (remoteValue.empty() || remoteValue.size() > kMaxConstantLength) {
      engine::log::error("GameAnalyticsMan : \nremote \"{}\" is empty or too long; \"{}\" stays", c.key,
                         value);
      continue;
    }
    value = remoteValue;
  }
}

void GameAnalyticsManagerClass::onDestroy() {
  // Makes repeated calls harmless: the destructor also comes here, and the subscription is cleared
  // at the end.
  if (!_subscription) return;
  // The manager's world may already be going; the remote configuration goes with it.
  if (Game_Manager::existing() == &_manager)
    if (IRemoteConfig* rc = remote()) rc->unsubscribe(*_subscription);
  _subscription.reset();
}

void GameAnalyticsManagerClass::designEvent(const std::string& eventPath, const AnalyticsFields& fields) {
  // Events sent before Start has succeeded are dropped, not queued. This method logs the loss; the
  // three below drop theirs silently.
  if (IDesignAnalytics* sdk = design(); sdk && _started)
    sdk->designEvent(eventPath, fields);
  else
    engine::log::warn("GameAnalyticsMan : \n\"{}\" not sent: design analytics not started", eventPath);
}

// Level 7 is reported as complete under the name "level_7".
void GameAnalyticsManagerClass::progressionCompleted(int levelNum) {
  if (IDesignAnalytics* sdk = design(); sdk && _started)
    sdk->progressionEvent(ProgressionStatus::Complete, "level_" + std::to_string(levelNum));
}

void GameAnalyticsManagerClass::errorEvent(const std::string& message, const AnalyticsFields& fields) {
  if (IDesignAnalytics* sdk = design(); sdk && _started) sdk->errorEvent(message, fields);
}

void GameAnalyticsManagerClass::adEvent(const std::string& adType, const std::string& network,
                                        const std::string& placement) {
  if (IDesignAnalytics* sdk = design(); sdk && _started) sdk->adEvent(adType, network, placement);
}
