#pragma once
// The remote configuration stood in for by a JSON object of values read from
// "remote-config.json" in the data folder, or from the settings' file:// or http(s)://
// address. It is fetched when asked and is ready the settings' delay later; in the
// "fails" mode, and when the text is not a JSON object, it is ready with no values (the
// game's defaults hold; logged); in the "silent" mode it never becomes ready.
// Provides itself to the world as IRemoteConfig.
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/IRemoteConfig.h"
#include "platform/standin/PendingAnswers.h"

namespace engine {
class Engine;
class WebRequest;
}  // namespace engine

class LocalRemoteConfig final : public engine::EngineSystem, public IRemoteConfig {
 public:
  LocalRemoteConfig(engine::Engine& engine, RemoteConfigSettings settings);

  // Starts the fetch (the design-analytics SDK's initialisation does this).
  void fetch() override;
  bool isReady() const override { return ready_; }
  std::string getValue(const std::string& key, const std::string& fallback) const override;
  int subscribe(std::function<void()> updated) override;
  void unsubscribe(int token) override;

  void beginFrame(engine::Engine& engine) override;

 private:
  void arrive(const std::string& text, const std::string& from);
  void publish();

  engine::Engine& engine_;
  RemoteConfigSettings settings_;
  PendingAnswers pending_;
  std::shared_ptr<engine::WebRequest> request_;
  bool fetching_ = false, ready_ = false;
  std::map<std::string, std::string> values_;
  std::map<int, std::function<void()>> listeners_;
  int nextToken_ = 1;
};
