/*
 * Reports the application's start and later game events to the event analytics service. Start asks
 * the service to check its dependencies; only an Available answer leads to InitializeFirebase,
 * which sends the start event, passes a shorter set of its fields to the design analytics and then
 * sets _initialized. LogEvent tests that flag, so the start event precedes whatever goes through
 * LogEvent. The service is looked up at each use, and a device without one leaves warnings or
 * nothing at all.
 */
#include "zorvik/services/FirebaseManagerClass.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"

namespace {

// Takes the text after the colon of the first "model name" line, so "model name : ABC 3000" gives
// "ABC 3000". Without such a line the result is empty, and startParameters leaves the field out.
std::string processorType() {
  std::ifstream cpu("/proc/cpuinfo");
  for (std::string line; std::getline(cpu, line);)
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      return colon == std::string::npos ? std::string() : line.substr(line.find_first_not_of(' ', colon + 1));
    }
  return {};
}

std::string memoryMegabytes() {
  // sysconf answers -1 on failure, hence the test below.
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return {};
  // The cast comes before the product so that it is computed in 64 bits even where long has 32.
  // 4194304 pages of 4096 bytes give "16384".
  return std::to_string(static_cast<long long>(pages) * size / (1024 * 1024));
}

}  // namespace

const char* eventTypeName(FirebaseManagerClass::EventType type) {
  switch (type) {
    case FirebaseManagerClass::EventType::action:
      return "action";
    case FirebaseManagerClass::EventType::showScreen:
      return "showScreen";
    case FirebaseManagerClass::EventType::showAd:
      return "showAd";
  }
  // Reached only by a value outside the enumeration, such as one made by a cast.
  return "action";
}

FirebaseManagerClass::FirebaseManagerClass(Game_Manager& manager) : _manager(manager) {}

void FirebaseManagerClass::Start() {
  IEventAnalytics* sdk = _manager.world().service<IEventAnalytics>();
  if (!sdk) {
    engine::log::warn("FirebaseManager : \nno event analytics on this device");
    return;
  }
  // The callback holds the manager, not this object, because the answer may come after either is
  // gone.
  Game_Manager* manager = &_manager;
  sdk->checkAndFixDependencies([manager](IEventAnalytics::DependencyStatus status) {
    // The address is compared before it is followed, so a destroyed manager is not touched.
    if (Game_Manager::existing() != manager || !manager->FirebaseManager) return;
    FirebaseManagerClass& self = *manager->FirebaseManager;
    self.dependencyStatus = status;
    if (status == IEventAnalytics::DependencyStatus::Available)
      self.InitializeFirebase();
    else
      engine::log::error("FirebaseManager : \nCould not resolve all dependencies: {}",
                         dependencyStatusName(status));
  });
}

AnalyticsFields FirebaseManagerClass::startParameters() const {
  utsname host{};
  const bool named = uname(&host) == 0;
  const std::pair<const char*, std::string> all[] = {
      {"clientVersion", CommonMethodsClass::GetVersionNumber()},
      {"installReferrer", _manager.CommonMethods.GetInstallReferrer()},
      {"deepLink", _manager.CommonMethods.readDeepLink()},
      {"deviceDetails_deviceModel", named ? std::string(host.sysname) + " " + host.machine : std::string()},
      {"deviceDetails_deviceName", named ? host.nodename : ""},
      {"deviceDetails_deviceType", "Desktop"},
      {"deviceDetails_processorType", processorType()},
      {"deviceDetails_systemMemorySize", memoryMegabytes()},
  };
  AnalyticsFields fields;
  // Values that could not be found are empty strings and are skipped here; the rest keep their
  // order.
  for (const auto& [name, value] : all)
    if (!value.empty()) fields.emplace_back(name, value);
  return fields;
}

void FirebaseManagerClass::InitializeFirebase() {
  IEventAnalytics* sdk = _manager.world().service<IEventAnalytics>();
  if (!sdk) return;
  sdk->setCollectionEnabled(true);
  const AnalyticsFields params = startParameters();
  sdk->logEvent("event_gameStarted", params);
  AnalyticsFields design;
  for (const auto& [name, value] : params)
    if (name == "clientVersion" || name == "installReferrer" || name == "deepLink")
      design.emplace_back(name, value);
  if (_manager.GameAnalyticsMan) _manager.GameAnalyticsMan->designEvent("event:gameStarted", design);
  // Set last: the start event above goes straight to the SDK, since LogEvent would still drop it.
  _initialized = true;
}

void FirebaseManagerClass::LogEvent(const std::string& eventName, const AnalyticsFields& _paramsArray) {
  IEventAnalytics* sdk = _manager.world().service<IEventAnalytics>();
  if (!_initialized || !sdk) {
    engine::log::warn("FirebaseManager : \n\"{}\" dropped: event analytics is not ready", eventName);
    return;
  }
  sdk->logEvent("event_" + eventName, _paramsArray);
}

// The value becomes the field's name with the number 1: showScreen with "Shop" sends
// "event_showScreen" with Shop = 1. The overload below sends a named text instead.
void FirebaseManagerClass::LogEvent(EventType eventType, const std::string& _value) {
  LogEvent(eventTypeName(eventType), AnalyticsFields{{_value, 1.0}});
}

void FirebaseManagerClass::LogEvent(EventType eventType, const std::string& _paramName,
                                    const std::string& _value) {
  LogEvent(eventTypeName(eventType), AnalyticsFields{{_paramName, _value}});
}
