#pragma once
// Small phone facilities: the install referrer, the link the game was launched with, the
// store's in-app review card, the share sheet and opening an address in the browser.
#include <functional>
#include <string>

class IDeviceServices {
 public:
  virtual ~IDeviceServices() = default;
  virtual std::string installReferrer() const = 0;
  virtual std::string launchLink() const = 0;
  // Asks for the review card and shows it; `done(false)` when the flow could not run.
  // Like the store's flow, it never tells whether the player rated.
  virtual void requestReview(std::function<void(bool flowRan)> done) = 0;
  virtual void share(const std::string& subject, const std::string& text) = 0;
  virtual void openUrl(const std::string& url) = 0;
};
