#pragma once
// The game with every phone service's stand-in on the virtual clock: settings per test,
// the analytics lines read back from analytics.jsonl.
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/log/Log.h"
#include "game/CloudSaveFixture.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalRemoteConfig.h"
#include "platform/device/LocalDeviceServices.h"
#include "platform/notifications/LocalNotifications.h"

namespace zorvik_test {

// Collects the log while alive, with stderr quiet (for failures provoked on purpose).
struct ServicesLog {
  ServicesLog() {
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
  }
  ~ServicesLog() {
    engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
  }
  bool hasError(const std::string& part) const {
    for (const auto& e : engine::log::captured())
      if (e.level == engine::log::Level::Error && e.message.find(part) != std::string::npos) return true;
    return false;
  }
};

class ServicesFixture : public CloudSaveFixture {
 protected:
  // The stand-ins other than game services (the cloud-save fixture has that one).
  void installServices(PlatformSettings s) {
    s.remoteConfig.behaviour.delaySeconds = remoteDelay;
    for (StandInBehaviour* b : {&s.analytics.behaviour, &s.ads.behaviour, &s.notifications.behaviour})
      b->delaySeconds = 0.5;
    engine_->addSystem(std::make_unique<LocalAnalytics>(*engine_, s.analytics));
    engine_->addSystem(std::make_unique<LocalRemoteConfig>(*engine_, s.remoteConfig));
    engine_->addSystem(std::make_unique<LocalAdMediation>(*engine_, s.ads));
    engine_->addSystem(std::make_unique<LocalNotifications>(*engine_, s.notifications));
    engine_->addSystem(std::make_unique<LocalDeviceServices>(*engine_, s.device));
  }
  void writeData(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "data" / name, std::ios::binary) << text;
  }
  std::vector<nlohmann::json> analyticsLines() const {
    std::ifstream in(root_ / "data" / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // "sdk kind name" of every line.
  std::vector<std::string> analyticsNames() const {
    std::vector<std::string> names;
    for (const auto& l : analyticsLines())
      names.push_back(l["sdk"].get<std::string>() + " " + l["kind"].get<std::string>() + " " +
                      l["name"].get<std::string>());
    return names;
  }

  double remoteDelay = 1;
};

}  // namespace zorvik_test
