#pragma once
// What the game asks of its three analytics SDKs. Field and parameter values are texts
// or numbers; every callback comes on the main thread.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::string, double>;
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

// Design-event analytics (which also delivers the remote configuration, IRemoteConfig).
class IDesignAnalytics {
 public:
  virtual ~IDesignAnalytics() = default;
  virtual void initialize(bool debugLogging) = 0;
  virtual bool isInitialized() const = 0;
  virtual void designEvent(const std::string& eventPath, const AnalyticsFields& fields = {}) = 0;
  virtual void progressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void errorEvent(const std::string& message, const AnalyticsFields& fields = {}) = 0;
  virtual void adEvent(const std::string& adType, const std::string& network,
                       const std::string& placement) = 0;
  virtual void resourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                             const std::string& itemType, const std::string& itemId) = 0;
};

// Event analytics: named events with parameters, after a readiness check.
class IEventAnalytics {
 public:
  enum class DependencyStatus { Available, UnavailableOther };
  virtual ~IEventAnalytics() = default;
  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> callback) = 0;
  virtual void setCollectionEnabled(bool enabled) = 0;
  virtual void logEvent(const std::string& name, const AnalyticsFields& parameters) = 0;
};

// The social SDK, used for application starts only.
class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool isSdkInitialized() const = 0;
  // `initialized(false)` when it could not start; `gameShown(false)` while it covers the game.
  virtual void init(std::function<void(bool initialized)> initialized,
                    std::function<void(bool gameShown)> gameShown) = 0;
  virtual void activateApp() = 0;
  virtual void logAppEvent(const std::string& name, const AnalyticsFields& parameters) = 0;
};

const char* dependencyStatusName(IEventAnalytics::DependencyStatus status);
