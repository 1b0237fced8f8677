#pragma once
// The remote configuration: text values by key, ready once fetched (or once the service
// gave up and serves the defaults). Listeners hear of every arrival.
#include <functional>
#include <optional>
#include <string>

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // Starts fetching; the service may also have values stored from before.
  virtual void fetch() = 0;
  virtual bool isReady() const = 0;
  // The value, or `fallback` when the configuration has none for the key.
  virtual std::string getValue(const std::string& key, const std::string& fallback) const = 0;
  virtual int subscribe(std::function<void()> updated) = 0;
  virtual void unsubscribe(int token) = 0;
};
