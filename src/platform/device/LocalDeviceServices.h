#pragma once
// The phone's small facilities on the desktop: the referrer and launch link come from the
// command line, the review card and the open-address question are dialogs in the game's
// interface, and sharing goes to the log. An address is handed to xdg-open only when a
// display exists and the player said yes, and only an http(s) address.
// Provides itself to the world as IDeviceServices.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/IDeviceServices.h"
#include "platform/standin/PendingAnswers.h"
#include "platform/standin/StandInDialog.h"

namespace engine {
class Engine;
}

class LocalDeviceServices final : public engine::EngineSystem, public IDeviceServices {
 public:
  // Runs the opener; tests replace it. Returns whether it started.
  using Opener = std::function<bool(const std::string& url)>;

  LocalDeviceServices(engine::Engine& engine, DeviceSettings settings);

  StandInDialog& dialog() { return dialog_; }
  void setOpener(Opener opener) { opener_ = std::move(opener); }
  const std::vector<std::string>& shared() const { return shared_; }

  std::string installReferrer() const override { return settings_.installReferrer; }
  std::string launchLink() const override { return settings_.launchLink; }
  void requestReview(std::function<void(bool flowRan)> done) override;
  void share(const std::string& subject, const std::string& text) override;
  void openUrl(const std::string& url) override;

  void beginFrame(engine::Engine& engine) override;

  // The system opener: xdg-open started without a shell.
  static bool xdgOpen(const std::string& url);

 private:
  engine::Engine& engine_;
  DeviceSettings settings_;
  PendingAnswers pending_;
  StandInDialog dialog_;
  Opener opener_ = &LocalDeviceServices::xdgOpen;
  std::vector<std::string> shared_;
};
