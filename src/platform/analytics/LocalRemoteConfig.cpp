/*
 * Loads a flat table of text values from a local file or a web address and tells listeners when it
 * arrives. fetch() queues a delayed answer; when that falls due, the file is read on the spot or a
 * web request is started, which beginFrame() then polls. Success and failure both end in arrive(),
 * which replaces the table, marks it ready and publishes, so waiting callers are released even
 * when only their fallbacks are left.
 */
#include "platform/analytics/LocalRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/AtomicFile.h"

namespace {
// 262144 bytes, the limit for both sources: a file's size is checked after reading, a web body's
// limit is passed with the request.
constexpr std::int64_t kMaxBytes = 256 * 1024;
}

LocalRemoteConfig::LocalRemoteConfig(engine::Engine& engine, RemoteConfigSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  engine.world().provide<IRemoteConfig>(this);
}

void LocalRemoteConfig::fetch() {
  // One fetch at a time: further calls are ignored until arrive() clears the flag. In the silent
  // mode no answer comes, so it stays set.
  if (fetching_) return;
  fetching_ = true;
  pending_.add(settings_.behaviour, engine_.time().realtimeSinceStartup(), [this](bool ok) {
    if (!ok) {
      engine::log::error(
          "LocalRemoteConfig : \nthe remote configuration could not be fetched; defaults hold");
      // An empty object takes the normal path: it parses without a second error, leaves no values
      // and still makes the configuration ready.
      arrive("{}", "nowhere");
      return;
    }
    if (settings_.source.empty()) {
      const std::string path = engine_.paths().persistentDataPath + "/" + RemoteConfigSettings::kFileName;
      auto text = engine::atomic_file::read(path);
      // A missing file or one over the limit counts as an empty object.
      arrive(text && text->size() <= kMaxBytes ? *text : std::string("{}"), path);
      return;
    }
    auto* web = engine_.world().service<engine::WebRequests>();
    if (!web) {
      engine::log::error("LocalRemoteConfig : \nno web requests to fetch {}; defaults hold",
                         settings_.source);
      arrive("{}", settings_.source);
      return;
    }
    engine::WebRequestDef def;
    def.url = settings_.source;
    def.timeoutSeconds = 10;
    def.maxBodyBytes = kMaxBytes;
    request_ = web->send(def);
  });
}

void LocalRemoteConfig::beginFrame(engine::Engine& engine) {
  pending_.advance(engine.time().realtimeSinceStartup());
  if (request_ && request_->isDone()) {
    // Moving the request out leaves request_ empty before listeners run, so this answer is handled
    // once and a listener may call fetch() again.
    auto request = std::move(request_);
    if (!request->succeeded()) {
      engine::log::error("LocalRemoteConfig : \ncannot fetch {}: {}; defaults hold", settings_.source,
                         request->error());
      arrive("{}", settings_.source);
    } else {
      arrive(request->body(), settings_.source);
    }
  }
}

void LocalRemoteConfig::arrive(const std::string& text, const std::string& from) {
  // With exceptions off, malformed text gives a discarded value, tested below, instead of a throw.
  auto json = nlohmann::json::parse(text, nullptr, false);
  std::map<std::string, std::string> values;
  if (json.is_discarded() || !json.is_object()) {
    engine::log::error(
        "LocalRemoteConfig : \nthe remote configuration from {} is not a JSON object; defaults hold", from);
  } else {
    // Remote values are texts; anything else is handed on as its JSON text.
    for (const auto& [key, value] : json.items())
      values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  // The whole table is replaced, so keys missing from the new text disappear, and a failed repeat
  // fetch empties it. All state is updated before publish(), because listeners may read values or
  // fetch from their callback. A JSON 3 is stored as the text "3", true as "true".
  values_ = std::move(values);
  ready_ = true;
  fetching_ = false;
  publish();
}

// Since the round runs over a copy, a listener removed during it is still called once more, and
// one added during it first hears the next arrival.
void LocalRemoteConfig::publish() {
  auto listeners = listeners_;  // a listener may unsubscribe
  for (auto& [token, listener] : listeners)
    if (listener) listener();
}

std::string LocalRemoteConfig::getValue(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

int LocalRemoteConfig::subscribe(std::function<void()> updated) {
  // Tokens count up from 1 and are not reused, so an old token cannot remove a newer listener.
  listeners_[nextToken_] = std::move(updated);
  return nextToken_++;
}

void LocalRemoteConfig::unsubscribe(int token) { listeners_.erase(token); }
