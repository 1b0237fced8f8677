#pragma once
// The advertising mediation SDK stood in for by a full-screen overlay in the game's own
// interface: an ad loads after the settings' delay (fails to load in the "fails" mode,
// never loads in the "silent" mode), and a shown ad covers the game with a countdown and
// a close button. While it is up the game stands still (time scale 0), as it does behind
// a phone's ad; a rewarded video closed before its countdown ends gives no reward.
// Provides itself to the world as IAdMediation.
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/IAdMediation.h"
#include "platform/standin/PendingAnswers.h"
#include "platform/standin/StandInDialog.h"

namespace engine {
class Engine;
}

class LocalAdMediation final : public engine::EngineSystem, public IAdMediation {
 public:
  static constexpr const char* kNetworkName = "local";

  LocalAdMediation(engine::Engine& engine, AdSettings settings);

  const AdSettings& settings() const { return settings_; }
  StandInDialog& overlay() { return overlay_; }
  const std::string& appKey() const { return appKey_; }
  bool consent() const { return consent_; }
  double secondsLeft() const { return secondsLeft_; }

  void setTesting(bool testing) override { testing_ = testing; }
  void setLogging(bool verbose) override { logging_ = verbose; }
  void setCallbacks(AdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void initialize(const std::string& appKey, bool interstitials, bool rewardedVideos, bool consent) override;
  bool isInitialized() const override { return initialized_; }
  void cache(AdType type) override;
  bool isLoaded(AdType type) const override;
  bool canShow(AdType type, const std::string& placement) const override;
  bool show(AdType type, const std::string& placement) override;
  bool isShowing() const override { return showing_.has_value(); }
  std::string networkName() const override { return kNetworkName; }

  void beginFrame(engine::Engine& engine) override;

 private:
  struct Slot {
    bool enabled = false;
    bool loaded = false;
    bool loading = false;
  };
  Slot& slot(AdType type) { return type == AdType::Interstitial ? interstitial_ : rewarded_; }
  const Slot& slot(AdType type) const { return type == AdType::Interstitial ? interstitial_ : rewarded_; }
  void closeAd();
  std::string overlayText() const;

  engine::Engine& engine_;
  AdSettings settings_;
  PendingAnswers pending_;
  AdCallbacks callbacks_;
  StandInDialog overlay_;
  std::string appKey_;
  bool initialized_ = false, consent_ = false, testing_ = false, logging_ = false;
  Slot interstitial_, rewarded_;
  std::optional<AdType> showing_;
  std::string placement_;
  double secondsLeft_ = 0;
  double timeScaleBefore_ = 1;
};
