#pragma once
// What the game asks of the advertising mediation SDK: initialise with the application
// key and the consent flag, cache and show interstitials and rewarded videos, and tell
// the game through callbacks (on the main thread) what happened.
#include <functional>
#include <string>

enum class AdType { Interstitial, RewardedVideo };
const char* adTypeName(AdType type);

struct AdCallbacks {
  std::function<void(AdType)> loaded;
  std::function<void(AdType)> failedToLoad;
  std::function<void(AdType)> shown;
  std::function<void(AdType)> showFailed;
  // A rewarded video watched to its end; before `closed`.
  std::function<void(AdType, double amount, const std::string& currency)> finished;
  // The ad went away; `finished` tells whether it was watched to its end.
  std::function<void(AdType, bool finished)> closed;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual void setTesting(bool testing) = 0;
  virtual void setLogging(bool verbose) = 0;
  virtual void setCallbacks(AdCallbacks callbacks) = 0;
  // `consent`: the player agreed to personalised ads.
  virtual void initialize(const std::string& appKey, bool interstitials, bool rewardedVideos,
                          bool consent) = 0;
  virtual bool isInitialized() const = 0;
  virtual void cache(AdType type) = 0;
  virtual bool isLoaded(AdType type) const = 0;
  virtual bool canShow(AdType type, const std::string& placement) const = 0;
  // Shows a loaded ad over the game; false (and showFailed) when none is loaded.
  virtual bool show(AdType type, const std::string& placement) = 0;
  virtual bool isShowing() const = 0;
  virtual std::string networkName() const = 0;
};
