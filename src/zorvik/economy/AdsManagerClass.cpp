/*
 * Decides when an ad may be shown and keeps a list of rewarded videos until each is paid or
 * dropped. A show passes the readiness and pacing checks, restarts the pacing clock and adds an
 * entry under a new ticket. The SDK reports then update the entry that _showing points to, while
 * claimWatched and release come from the flow that holds the ticket. Whichever of finishing and
 * releasing comes second triggers the late payment, and a successful claim removes the entry so
 * that it cannot be paid again.
 */
#include "zorvik/economy/AdsManagerClass.h"

#include <algorithm>
#include <chrono>

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/services/APPODEALManagerClass.h"
#include "zorvik/services/AnalyticsEvents.h"

namespace {
constexpr const char* kLog = "AdsManagerClass : \n";
}

AdsManagerClass::AdsManagerClass(Game_Manager& manager) : _manager(manager) {
  latestRewardedVidoDisplay_DateTime = latestInterstitialAdDisplay_DateTime = now();
  if (!manager.APPODEALManager) return;
  // The callbacks keep the manager's address and look up AdsManager on each report. A report that
  // arrives after the manager is gone or replaced gets null and is dropped, instead of reaching a
  // destroyed object.
  Game_Manager* gm = &manager;
  auto self = [gm]() -> AdsManagerClass* {
    return Game_Manager::existing() == gm ? gm->AdsManager.get() : nullptr;
  };
  manager.APPODEALManager->interstitialClosed = [self] {
    if (AdsManagerClass* m = self()) m->_interstitialAdStatus = interstitialAdStatus::Watched;
  };
  manager.APPODEALManager->rewardedVideoFinished = [self](double, const std::string&) {
    if (AdsManagerClass* m = self()) m->videoFinished();
  };
  manager.APPODEALManager->rewardedVideoClosed = [self](bool) {
    if (AdsManagerClass* m = self()) m->videoClosed();
  };
}

DateTimeText::Seconds AdsManagerClass::now() const { return _manager.CommonMethods.LiveDateTime(); }

bool AdsManagerClass::pacingPassed(const DateTimeText::Seconds& latest,
                                   const std::string& minutesText) const {
  // Unreadable pacing text blocks the ad rather than allowing it without a pause. With "3" and a
  // last display at 12:00:00, 12:02:59 is still too early and 12:03:00 passes.
  const auto minutes = LivesArithmetic::parseWhole(minutesText);
  if (!minutes) {
    engine::log::error("{}the pacing \"{}\" is not a whole number of minutes; no ad", kLog, minutesText);
    return false;
  }
  return now() - latest >= std::chrono::minutes(*minutes);
}

bool AdsManagerClass::isInterstitialReady(const std::string& placementName) {
  APPODEALManagerClass* sdk = _manager.APPODEALManager.get();
  if (!sdk || !sdk->isInterstitialReady(placementName)) {
    // Asking for an ad here gives a later call the chance to find one; this call still answers
    // false.
    if (sdk) sdk->RequestInterstitial();
    return false;
  }
  return pacingPassed(latestInterstitialAdDisplay_DateTime,
                      Data_Vault::constants.interstitialAdPacing_in_minutes);
}

bool AdsManagerClass::isRewardedVideoReady(const std::string& placementName) {
  APPODEALManagerClass* sdk = _manager.APPODEALManager.get();
  if (!sdk || !sdk->isRewardedVideoReady(placementName)) {
    if (sdk) sdk->RequestRewardedVideo();
    return false;
  }
  return pacingPassed(latestRewardedVidoDisplay_DateTime,
                      Data_Vault::constants.rewardedVideoPacing_in_minutes);
}

void AdsManagerClass::ShowAvailableInterstitial(const std::string& placementId) {
  if (!isInterstitialReady(placementId)) return;
  // The check above is true only when the SDK layer exists, so the pointer can be dereferenced.
  APPODEALManagerClass& sdk = *_manager.APPODEALManager;
  AnalyticsEvents::adShown(_manager, "interstitial", sdk.networkName(), placementId);
  sdk.ShowInterstitial(placementId);
  latestInterstitialAdDisplay_DateTime = now();
}

AdsManagerClass::Ticket AdsManagerClass::showRewarded(const std::string& placement, Reward creditLater) {
  if (!isRewardedVideoReady(placement)) return 0;
  APPODEALManagerClass& sdk = *_manager.APPODEALManager;
  AnalyticsEvents::adShown(_manager, "rewardedVideo", sdk.networkName(), placement);
  const bool shown = sdk.ShowRewardedVideo(placement);
  // The clock restarts before the result is looked at, so a show the SDK turned down also starts a
  // new pacing interval.
  latestRewardedVidoDisplay_DateTime = now();
  if (!shown) return 0;
  // A video still on screen from an earlier show cannot be: the SDK shows one at a time.
  Show s;
  // Tickets count up from 1, which leaves 0 free to mean that no video was shown.
  s.ticket = ++_lastTicket;
  s.placement = placement;
  s.creditLater = std::move(creditLater);
  _shows.push_back(std::move(s));
  _showing = _lastTicket;
  return _lastTicket;
}

AdsManagerClass::Ticket AdsManagerClass::ShowAvailableRewardedVideo_FreeEgg(Reward creditLater) {
  return showRewarded(Data_Vault::constants.adsPlacements.freeEgg(), std::move(creditLater));
}
AdsManagerClass::Ticket AdsManagerClass::ShowAvailableRewardedVideo_FreeTime(Reward creditLater) {
  return showRewarded(Data_Vault::constants.adsPlacements.freeTime(), std::move(creditLater));
}
AdsManagerClass::Ticket AdsManagerClass::ShowAvailableRewardedVideo_15Diamonds(Reward creditLater) {
  return showRewarded(Data_Vault::constants.adsPlacements.freeDiamonds_15(), std::move(creditLater));
}
AdsManagerClass::Ticket AdsManagerClass::ShowAvailableRewardedVideo_50_Diamonds(Reward creditLater) {
  return showRewarded(Data_Vault::constants.adsPlacements.freeDiamonds_50(), std::move(creditLater));
}

void AdsManagerClass::videoFinished() {
  const auto it =
      std::find_if(_shows.begin(), _shows.end(), [&](const Show& s) { return s.ticket == _showing; });
  // Only the video on screen can finish. Once videoClosed has reset _showing to 0, a finish report
  // pays nothing.
  if (_showing == 0 || it == _shows.end()) {
    engine::log::warn("{}a rewarded video finished that no offer showed; nothing is granted", kLog);
    return;
  }
  it->finished = true;
  _rewardedVideoAdStatus = rewardedVideoAdStatus::Watched;
  // The flow has already let go of its ticket, so nobody is left to claim and the reward is paid
  // here.
  if (it->released) settle(static_cast<std::size_t>(it - _shows.begin()));
}

void AdsManagerClass::videoClosed() {
  const Ticket closed = _showing;
  _showing = 0;
  // A video closed before its end is settled with nothing, once its flow is done with it.
  const auto it =
      std::find_if(_shows.begin(), _shows.end(), [&](const Show& s) { return s.ticket == closed; });
  // A finished entry stays for claimWatched or release, and an unfinished one whose flow still
  // holds the ticket stays until release erases it.
  if (it != _shows.end() && !it->finished && it->released) _shows.erase(it);
}

void AdsManagerClass::settle(std::size_t index) {
  // The entry is moved out and erased before the reward runs, because the reward may call back
  // into this class and change _shows.
  Show s = std::move(_shows[index]);
  _shows.erase(_shows.begin() + static_cast<std::ptrdiff_t>(index));
  _rewardedVideoAdStatus = rewardedVideoAdStatus::Null;
  engine::log::info(
      "{}the video for \"{}\" finished after its offer stopped waiting; its reward is given now", kLog,
      s.placement);
  if (s.creditLater) s.creditLater();
}

bool AdsManagerClass::claimWatched(Ticket ticket) {
  const auto it =
      std::find_if(_shows.begin(), _shows.end(), [&](const Show& s) { return s.ticket == ticket; });
  if (ticket == 0 || it == _shows.end() || !it->finished) return false;
  // Erasing the entry makes the claim work once: a second call with the same ticket finds nothing
  // and returns false, and so does a later release.
  _shows.erase(it);
  _rewardedVideoAdStatus = rewardedVideoAdStatus::Null;
  return true;
}

// Releasing a claimed or unknown ticket does nothing, so a flow can release its ticket whether or
// not it claimed the reward.
void AdsManagerClass::release(Ticket ticket) {
  const auto it =
      std::find_if(_shows.begin(), _shows.end(), [&](const Show& s) { return s.ticket == ticket; });
  if (ticket == 0 || it == _shows.end()) return;
  if (it->finished) {
    settle(static_cast<std::size_t>(it - _shows.begin()));
  } else if (ticket == _showing) {
    it->released = true;  // still on screen: settled when it finishes or closes
  } else {
    _shows.erase(it);  // closed before its end
  }
}

void AdsManagerClass::shutdown() {
  if (_manager.APPODEALManager) _manager.APPODEALManager->shutdown();
}

RewardedVideoTicket::~RewardedVideoTicket() {
  if (_ticket == 0) return;
  // The ticket may outlive the manager, for instance during shutdown, so both objects are looked
  // up again here.
  if (Game_Manager* gm = Game_Manager::existing())
    if (gm->AdsManager) gm->AdsManager->release(_ticket);
}
