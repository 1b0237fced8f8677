#pragma once
#include <string>

#include "platform/analytics/IAnalytics.h"

class Game_Manager;

// Event analytics: named events with parameters, sent as "event_" + name once the
// service reported itself ready and the start event went out; earlier events are dropped.
class FirebaseManagerClass {
 public:
  enum class EventType { action = 0, showScreen = 1, showAd = 2 };

  explicit FirebaseManagerClass(Game_Manager& manager);

  IEventAnalytics::DependencyStatus dependencyStatus = IEventAnalytics::DependencyStatus::UnavailableOther;
  bool _initialized = false;

  void Start();
  void InitializeFirebase();
  void LogEvent(const std::string& eventName, const AnalyticsFields& _paramsArray);
  void LogEvent(EventType eventType, const std::string& _value);
  void LogEvent(EventType eventType, const std::string& _paramName, const std::string& _value);
  void End() {}

  // The start event's parameters, in order, without the empty ones.
  AnalyticsFields startParameters() const;

 private:
  Game_Manager& _manager;
};

const char* eventTypeName(FirebaseManagerClass::EventType type);
