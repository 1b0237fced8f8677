/*
 * Simulates an ad's life from loading through showing to closing, with one slot per ad type. A
 * load request waits in the pending answers until the frame hook advances them, and its answer
 * marks the slot and calls the game back. Showing uses up the loaded ad, freezes game time and
 * opens the overlay; closing undoes that, reports the outcome and requests the next ad.
 */
#include "platform/ads/LocalAdMediation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

const char* adTypeName(AdType type) {
  return type == AdType::Interstitial ? "interstitial" : "rewardedVideo";
}

LocalAdMediation::LocalAdMediation(engine::Engine& engine, AdSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  engine.world().provide<IAdMediation>(this);
}

void LocalAdMediation::initialize(const std::string& appKey, bool interstitials, bool rewardedVideos,
                                  bool consent) {
  if (appKey.empty()) {
    engine::log::error("LocalAdMediation : \ninitialize without an application key; no ads will load");
    return;
  }
  appKey_ = appKey;
  consent_ = consent;
  initialized_ = true;
  // Enabling adds up over repeated calls: a later call with false does not switch a type off
  // again.
  interstitial_.enabled = interstitial_.enabled || interstitials;
  rewarded_.enabled = rewarded_.enabled || rewardedVideos;
  engine::log::info("LocalAdMediation : \ninitialised (interstitials {}, rewarded videos {}, consent {}{})",
                    interstitials, rewardedVideos, consent, testing_ ? ", testing" : "");
  // Mediation caches what it was initialised for by itself.
  if (interstitials) cache(AdType::Interstitial);
  if (rewardedVideos) cache(AdType::RewardedVideo);
}

void LocalAdMediation::cache(AdType type) {
  Slot& s = slot(type);
  // At most one load runs per slot, and a loaded ad is kept until shown, so repeated requests do
  // nothing.
  if (!initialized_ || !s.enabled || s.loaded || s.loading) return;
  s.loading = true;
  pending_.add(settings_.behaviour, engine_.time().realtimeSinceStartup(), [this, type](bool ok) {
    Slot& s = slot(type);
    s.loading = false;
    s.loaded = ok;
    if (logging_)
      engine::log::info("LocalAdMediation : \n{} {}", adTypeName(type), ok ? "loaded" : "failed to load");
    // The slot is already updated here, so a callback may show the ad or, after a failure, request
    // another at once.
    if (ok && callbacks_.loaded) callbacks_.loaded(type);
    if (!ok && callbacks_.failedToLoad) callbacks_.failedToLoad(type);
  });
}

bool LocalAdMediation::isLoaded(AdType type) const { return slot(type).loaded; }

bool LocalAdMediation::canShow(AdType type, const std::string& /*placement*/) const {
  return initialized_ && slot(type).loaded && !showing_;
}

std::string LocalAdMediation::overlayText() const {
  // Rounds up, so 4.2 seconds left reads "5 s"; the tiny subtraction keeps a rounding error just
  // above 4 from reading as 5.
  const int left = static_cast<int>(std::ceil(secondsLeft_ - 1e-9));
  const std::string what = showing_ == AdType::RewardedVideo ? "Rewarded video" : "Advertisement";
  return what + " (" + placement_ + ")\n" + (left > 0 ? std::to_string(left) + " s" : "Done");
}

bool LocalAdMediation::show(AdType type, const std::string& placement) {
  if (!canShow(type, placement)) {
    if (callbacks_.showFailed) callbacks_.showFailed(type);
    return false;
  }
  slot(type).loaded = false;
  showing_ = type;
  placement_ = placement;
  secondsLeft_ = settings_.adSeconds;
  // The old scale must be read before it is set to 0, since closing restores it.
  timeScaleBefore_ = engine_.time().timeScale();
  engine_.time().setTimeScale(0);
  overlay_.close();
  overlay_ = StandInDialog::openFullScreen(engine_.world(), "AdOverlay", overlayText(),
                                           {{"Close", [this] { closeAd(); }}});
  engine::log::info("LocalAdMediation : \nshowing {} for \"{}\"", adTypeName(type), placement);
  if (callbacks_.shown) callbacks_.shown(type);
  return true;
}

void LocalAdMediation::closeAd() {
  if (!showing_) return;
  const AdType type = *showing_;
  // An interstitial counts as finished whenever it is closed; a rewarded video only once its
  // countdown has run out.
  const bool finished = type == AdType::Interstitial || secondsLeft_ <= 1e-9;
  // Cleared before the overlay closes and the callbacks run, so a nested call returns at the guard
  // above and the game already sees no ad showing.
  showing_.reset();
  overlay_.close();
  engine_.time().setTimeScale(timeScaleBefore_);
  if (type == AdType::RewardedVideo && finished && callbacks_.finished)
    callbacks_.finished(type, settings_.rewardAmount, settings_.rewardCurrency);
  if (callbacks_.closed) callbacks_.closed(type, finished);
  cache(type);
}

void LocalAdMediation::beginFrame(engine::Engine& engine) {
  // Runs before the early return, so loads progress with or without an ad up, and on real time,
  // which the frozen time scale does not stop.
  pending_.advance(engine.time().realtimeSinceStartup());
  if (!showing_) return;
  if (!overlay_.isOpen()) {
    // Something removed the overlay (a scene cleared everything): the ad is over.
    closeAd();
    return;
  }
  // Uses the unscaled step because the scaled one is zero while the ad is up.
  secondsLeft_ = std::max(0.0, secondsLeft_ - engine.time().unscaledDeltaTime());
  overlay_.setMessage(overlayText());
}
