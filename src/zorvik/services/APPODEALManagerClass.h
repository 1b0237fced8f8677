#pragma once
#include <functional>
#include <string>

#include "platform/ads/IAdMediation.h"

class Game_Manager;

// A thin layer over the advertising mediation SDK: starts it with the application key and
// the consent, asks for ads and shows them. The key and the test mode are deployment
// settings read from "deployment.json" in the streaming-assets folder
// ({"adsApplicationKey": "...", "adsTesting": false}); no key, no ads (logged).
class APPODEALManagerClass {
 public:
  static constexpr const char* kDeploymentFile = "/deployment.json";

  explicit APPODEALManagerClass(Game_Manager& manager);

  bool isInterstitialCached = false;
  bool isTesting = false;
  // The game-facing ad manager listens here (closed interstitial, watched rewarded video).
  std::function<void()> interstitialClosed;
  std::function<void(double amount, const std::string& currency)> rewardedVideoFinished;
  std::function<void(bool finished)> rewardedVideoClosed;

  void Initialize() { InitWithConsent(true); }
  void InitWithConsent(bool isConsent);
  bool isInterstitialReady(const std::string& placementName);
  bool isRewardedVideoReady(const std::string& placementName);
  void RequestInterstitial();
  void RequestRewardedVideo();
  bool ShowInterstitial(const std::string& placementName);
  std::string networkName() const;
  // Whether a video went up.
  bool ShowRewardedVideo(const std::string& placementName);
  void shutdown();

  const std::string& applicationKey() const { return _appKey; }

 private:
  IAdMediation* sdk() const;
  void readDeploymentSettings();
  void subscribe(IAdMediation& ads);

  Game_Manager& _manager;
  std::string _appKey;
};
