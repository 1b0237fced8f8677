/*
 * Connects the game to an advertising service that the world may not provide: it reads the
 * deployment settings, starts the SDK and passes its callbacks on to the public listener
 * functions. The service is looked up again on each use, and without it the ready and show calls
 * return false. The ready checks also request a load when nothing can be shown, so a later call
 * may succeed.
 */
#include "zorvik/services/APPODEALManagerClass.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/storage/AtomicFile.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"

APPODEALManagerClass::APPODEALManagerClass(Game_Manager& manager) : _manager(manager) {}

IAdMediation* APPODEALManagerClass::sdk() const { return _manager.world().service<IAdMediation>(); }

void APPODEALManagerClass::readDeploymentSettings() {
  auto* engine = _manager.world().service<engine::Engine>();
  if (!engine) return;
  // kDeploymentFile brings its own leading slash.
  const std::string path = engine->paths().streamingAssetsPath + kDeploymentFile;
  auto text = engine::atomic_file::read(path);
  // Parsing with exceptions off turns bad JSON into a discarded value, and a missing file gives
  // null. Neither is an object, so both end in the error below with the key and test mode
  // unchanged.
  auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!json.is_object()) {
    engine::log::error("APPODEALManagerClass : \n{} is missing or not a JSON object; no application key",
                       path);
    return;
  }
  // A value of the wrong type is ignored: "adsTesting" given as the string "true" leaves isTesting
  // as it was.
  if (auto it = json.find("adsApplicationKey"); it != json.end() && it->is_string()) _appKey = *it;
  if (auto it = json.find("adsTesting"); it != json.end() && it->is_boolean()) isTesting = *it;
}

void APPODEALManagerClass::InitWithConsent(bool isConsent) {
  IAdMediation* ads = sdk();
  if (!ads) {
    engine::log::warn("APPODEALManagerClass : \nno advertising mediation on this device");
    return;
  }
  // Must come before setTesting and initialize, which use the values read here.
  readDeploymentSettings();
  ads->setLogging(CommonMethodsClass::isDevelopmentEnv());
  ads->setTesting(isTesting);
  // The callbacks are in place before initialize, so an event raised during startup already has a
  // receiver.
  subscribe(*ads);
  // Boot passes true: the player is never asked. Without consent outside test mode the
  // ads are not personalised.
  const bool personalised = isConsent;
  if (!isConsent && isTesting) engine::log::info("APPODEALManagerClass : \ntest mode: no consent declared");
  ads->initialize(_appKey, true, true, personalised);
}

void APPODEALManagerClass::subscribe(IAdMediation& ads) {
  Game_Manager* manager = &_manager;
  // A callback may arrive after the manager or this object is gone. The lambdas therefore hold
  // only the manager's address, use it only while it equals the existing manager, and look this
  // object up again on each call; null means the event is only logged.
  auto self = [manager]() -> APPODEALManagerClass* {
    return Game_Manager::existing() == manager ? manager->APPODEALManager.get() : nullptr;
  };
  AdCallbacks c;
  c.loaded = [self](AdType type) {
    engine::log::info("APPODEALManagerClass : \n{} loaded", adTypeName(type));
    if (auto* m = self(); m && type == AdType::Interstitial) m->isInterstitialCached = true;
  };
  // Failing to load or to show leaves isInterstitialCached alone; only loaded sets it and only
  // shown clears it.
  c.failedToLoad = [](AdType type) {
    engine::log::info("APPODEALManagerClass : \n{} failed to load", adTypeName(type));
  };
  c.shown = [self](AdType type) {
    engine::log::info("APPODEALManagerClass : \n{} shown", adTypeName(type));
    if (auto* m = self(); m && type == AdType::Interstitial) m->isInterstitialCached = false;
  };
  c.showFailed = [](AdType type) {
    engine::log::info("APPODEALManagerClass : \n{} show failed", adTypeName(type));
  };
  // The reward's amount and currency arrive here, apart from the closed event, which carries only
  // the finished flag.
  c.finished = [self](AdType, double amount, const std::string& currency) {
    engine::log::info("APPODEALManagerClass : \nrewarded video finished: {} {}", amount, currency);
    if (auto* m = self(); m && m->rewardedVideoFinished) m->rewardedVideoFinished(amount, currency);
  };
  // At most one listener runs for each event, chosen by ad type. The finished flag is passed on
  // for rewarded videos only.
  c.closed = [self](AdType type, bool finished) {
    engine::log::info("APPODEALManagerClass : \n{} closed (finished: {})", adTypeName(type), finished);
    if (auto* m = self(); m && type == AdType::Interstitial && m->interstitialClosed) m->interstitialClosed();
    if (auto* m = self(); m && type == AdType::RewardedVideo && m->rewardedVideoClosed)
      m->rewardedVideoClosed(finished);
  };
  ads.setCallbacks(std::move(c));
}

// Not a pure query: each false answer also requests a load, so polling this repeats the request.
bool APPODEALManagerClass::isInterstitialReady(const std::string& placementName) {
  IAdMediation* ads = sdk();
  if (ads && ads->canShow(AdType::Interstitial, placementName)) return true;
  engine::log::info("APPODEALManagerClass : \nInterstitial is not available yet.");
  RequestInterstitial();
  return false;
}

// Requests a load on a false answer, as the interstitial check does.
bool APPODEALManagerClass::isRewardedVideoReady(const std::string& placementName) {
  IAdMediation* ads = sdk();
  if (ads && ads->canShow(AdType::RewardedVideo, placementName)) return true;
  engine::log::info("APPODEALManagerClass : \nRewardedVideo is not available yet.");
  RequestRewardedVideo();
  return false;
}

void APPODEALManagerClass::RequestInterstitial() {
  engine::log::info("APPODEALManagerClass:\n Requesting interstitial");
  if (IAdMediation* ads = sdk()) ads->cache(AdType::Interstitial);
}

void APPODEALManagerClass::RequestRewardedVideo() {
  engine::log::info("APPODEALManagerClass:\n Requesting rewarded video");
  if (IAdMediation* ads = sdk()) ads->cache(AdType::RewardedVideo);
}

// The checks short-circuit, so show is reached only when an ad is loaded and the placement allows
// it. Unlike the ready check, a false result here requests no load.
bool APPODEALManagerClass::ShowInterstitial(const std::string& placementName) {
  IAdMediation* ads = sdk();
  return ads && ads->isLoaded(AdType::Interstitial) && ads->canShow(AdType::Interstitial, placementName) &&
         ads->show(AdType::Interstitial, placementName);
}

bool APPODEALManagerClass::ShowRewardedVideo(const std::string& placementName) {
  IAdMediation* ads = sdk();
  return ads && ads->isLoaded(AdType::RewardedVideo) && ads->canShow(AdType::RewardedVideo, placementName) &&
         ads->show(AdType::RewardedVideo, placementName);
}

std::string APPODEALManagerClass::networkName() const {
  IAdMediation* ads = sdk();
  return ads ? ads->networkName() : std::string();
}

// Forwards to the design analytics manager; the mediation SDK itself is not called.
void APPODEALManagerClass::shutdown() {
  if (_manager.GameAnalyticsMan) _manager.GameAnalyticsMan->onDestroy();
}
