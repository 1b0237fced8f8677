/*
 * Turns the calls made on three analytics interfaces into JSON lines appended to one local file,
 * with a separate gate for each interface. Design events pass once initialize() has run and the
 * mode is not Fails, event-analytics events need a good dependency answer and collection switched
 * on, and social events need a successful init(). The dependency check and init() queue their
 * answers in pending_, which beginFrame() moves on with the real-time clock. Calls that pass their
 * gate meet in write(), which opens, appends and flushes the file for each line.
 */
#include "platform/analytics/LocalAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Paths.h"

const char* dependencyStatusName(IEventAnalytics::DependencyStatus status) {
  return status == IEventAnalytics::DependencyStatus::Available ? "Available" : "UnavailableOther";
}

LocalAnalytics::LocalAnalytics(engine::Engine& engine, AnalyticsSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  // One object is registered under all three interfaces, so they share one file, one line count
  // and one queue of pending answers.
  engine.world().provide<IDesignAnalytics>(this);
  engine.world().provide<IEventAnalytics>(this);
  engine.world().provide<ISocialSdk>(this);
}

std::string LocalAnalytics::filePath() const {
  return engine_.paths().persistentDataPath + "/" + AnalyticsSettings::kFileName;
}

void LocalAnalytics::beginFrame(engine::Engine& engine) {
  // This must be the same clock that pending_.add() is given as the asking time, or the delays
  // would come out wrong.
  pending_.advance(engine.time().realtimeSinceStartup());
}

void LocalAnalytics::write(const char* sdk, const char* kind, const std::string& name,
                           const AnalyticsFields& fields) {
  nlohmann::json values = nlohmann::json::object();
  // The visit keeps a number as a JSON number and a text as a JSON string. When a key occurs twice
  // the later field wins, which errorEvent() relies on.
  for (const auto& [key, value] : fields)
    std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
  // A braced list of pairs that start with a text becomes a JSON object. The integer division
  // drops the part below a second: 1767225600900000 microseconds give 1767225600.
  const nlohmann::json line = {{"sdk", sdk},
                               {"kind", kind},
                               {"name", name},
                               {"fields", values},
                               {"utc", engine_.time().utcNowMicros() / 1000000}};
  if (!engine::Paths::ensureFolder(engine_.paths().persistentDataPath)) return;
  // Append mode keeps the lines of earlier runs, and binary mode keeps the line end a single byte
  // on every platform.
  std::ofstream out(filePath(), std::ios::app | std::ios::binary);
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushing before the test makes a failed disk write show in the stream's state here; otherwise
  // it would surface only when the destructor closes the file, unnoticed.
  out.flush();
  if (!out) {
    engine::log::error("LocalAnalytics : \ncannot append to {}", filePath());
    return;
  }
  ++linesWritten_;
}

void LocalAnalytics::initialize(bool debugLogging) {
  // Takes effect at once and in every mode, without going through pending_; the Fails mode shows
  // only when an event is sent.
  designInitialized_ = true;
  if (debugLogging) engine::log::info("LocalAnalytics : \ndesign analytics initialised (debug logging)");
}

namespace {
// True means the event must be dropped, and the reason has been logged. Initialisation is tested
// first, so an early event in the Fails mode gets the warning, not the error. The Silent mode
// refuses nothing here: design events are still written.
bool designRefused(const AnalyticsSettings& s, bool initialized, const std::string& name) {
  if (!initialized) {
    engine::log::warn("LocalAnalytics : \n\"{}\" sent before initialisation; dropped", name);
    return true;
  }
  if (s.behaviour.mode == StandInMode::Fails) {
    engine::log::error("LocalAnalytics : \n\"{}\" could not be sent", name);
    return true;
  }
  return false;
}
const char* progressionName(ProgressionStatus s) {
  return s == ProgressionStatus::Start ? "Start" : s == ProgressionStatus::Complete ? "Complete" : "Fail";
}
}  // namespace

void LocalAnalytics::designEvent(const std::string& eventPath, const AnalyticsFields& fields) {
  if (!designRefused(settings_, designInitialized_, eventPath)) write("design", "design", eventPath, fields);
}

void LocalAnalytics::progressionEvent(ProgressionStatus status, const std::string& progression) {
  if (!designRefused(settings_, designInitialized_, progression))
    write("design", "progression", progression, {{"status", std::string(progressionName(status))}});
}

void LocalAnalytics::errorEvent(const std::string& message, const AnalyticsFields& fields) {
  AnalyticsFields all = fields;
  // Put in front so that a "severity" given by the caller comes later and replaces "info" in
  // write().
  all.insert(all.begin(), {"severity", std::string("info")});
  if (!designRefused(settings_, designInitialized_, message)) write("design", "error", message, all);
}

void LocalAnalytics::adEvent(const std::string& adType, const std::string& network,
                             const std::string& placement) {
  if (!designRefused(settings_, designInitialized_, adType))
    write("design", "ad", adType,
          {{"action", std::string("show")}, {"network", network}, {"placement", placement}});
}

void LocalAnalytics::resourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                   const std::string& itemType, const std::string& itemId) {
  if (!designRefused(settings_, designInitialized_, currency))
    write("design", "resource", currency,
          {{"flow", std::string(flow == ResourceFlow::Source ? "source" : "sink")},
           {"amount", amount},
           {"itemType", itemType},
           {"itemId", itemId}});
}

void LocalAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> callback) {
  pending_.add(settings_.behaviour, engine_.time().realtimeSinceStartup(),
               [this, callback = std::move(callback)](bool ok) {
                 // Set before the callback runs, so that the callback can already log events,
                 // provided collection is enabled.
                 dependenciesOk_ = ok;
                 if (callback)
                   callback(ok ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
               });
}

void LocalAnalytics::logEvent(const std::string& name, const AnalyticsFields& parameters) {
  // Both flags start false, so the game needs a good dependency answer and
  // setCollectionEnabled(true), in either order, before an event is written.
  if (!dependenciesOk_ || !collecting_) {
    engine::log::warn("LocalAnalytics : \nevent \"{}\" sent before event analytics was ready; dropped", name);
    return;
  }
  write("event", "event", name, parameters);
}

void LocalAnalytics::init(std::function<void(bool initialized)> initialized,
                          std::function<void(bool gameShown)> /*gameShown*/) {
  // The social SDK never covers the game here, so the hide-game callback is never called.
  pending_.add(settings_.behaviour, engine_.time().realtimeSinceStartup(),
               [this, initialized = std::move(initialized)](bool ok) {
                 // Set before the callback, so that activateApp() called from inside it is
                 // written.
                 socialInitialized_ = ok;
                 if (initialized) initialized(ok);
               });
}

void LocalAnalytics::activateApp() {
  // Unlike logAppEvent(), a call before the SDK has started is dropped without a log line.
  if (socialInitialized_) write("social", "activateApp", "activateApp", {});
}

void LocalAnalytics::logAppEvent(const std::string& name, const AnalyticsFields& parameters) {
  if (!socialInitialized_) {
    engine::log::warn("LocalAnalytics : \napp event \"{}\" before the social SDK started; dropped", name);
    return;
  }
  write("social", "appEvent", name, parameters);
}
