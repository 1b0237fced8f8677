#pragma once
// The three analytics SDKs stood in for by one file: each event the game sends is one
// JSON line appended to "analytics.jsonl" in the data folder, e.g.
//   {"sdk":"design","kind":"design","name":"event:gameStarted","fields":{...},"utc":1767225600}
// The event-analytics readiness check and the social SDK's start answer after the
// settings' delay: "available" in the "answers" mode, "unavailable" in the "fails" mode
// (where design events are refused too), never in the "silent" mode.
// Provides itself to the world as IDesignAnalytics, IEventAnalytics and ISocialSdk.
#include <string>

#include "engine/core/EngineSystem.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/standin/PendingAnswers.h"

namespace engine {
class Engine;
}

class LocalAnalytics final : public engine::EngineSystem,
                             public IDesignAnalytics,
                             public IEventAnalytics,
                             public ISocialSdk {
 public:
  LocalAnalytics(engine::Engine& engine, AnalyticsSettings settings);

  std::string filePath() const;
  int linesWritten() const { return linesWritten_; }

  // Design analytics.
  void initialize(bool debugLogging) override;
  bool isInitialized() const override { return designInitialized_; }
  void designEvent(const std::string& eventPath, const AnalyticsFields& fields = {}) override;
  void progressionEvent(ProgressionStatus status, const std::string& progression) override;
  void errorEvent(const std::string& message, const AnalyticsFields& fields = {}) override;
  void adEvent(const std::string& adType, const std::string& network, const std::string& placement) override;
  void resourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                     const std::string& itemType, const std::string& itemId) override;
  // Event analytics.
  void checkAndFixDependencies(std::function<void(DependencyStatus)> callback) override;
  void setCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  void logEvent(const std::string& name, const AnalyticsFields& parameters) override;
  // Social SDK.
  bool isSdkInitialized() const override { return socialInitialized_; }
  void init(std::function<void(bool initialized)> initialized,
            std::function<void(bool gameShown)> gameShown) override;
  void activateApp() override;
  void logAppEvent(const std::string& name, const AnalyticsFields& parameters) override;

  void beginFrame(engine::Engine& engine) override;

 private:
  void write(const char* sdk, const char* kind, const std::string& name, const AnalyticsFields& fields);

  engine::Engine& engine_;
  AnalyticsSettings settings_;
  PendingAnswers pending_;
  bool designInitialized_ = false, collecting_ = false, dependenciesOk_ = false, socialInitialized_ = false;
  int linesWritten_ = 0;
};
