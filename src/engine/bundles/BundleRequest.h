#pragma once
// One bundle asked for by address, name and version: taken from the cache when a checked
// copy of that version is there, otherwise downloaded into the cache's incoming file,
// checked (BundleArchive), and only then admitted to the cache. Made and advanced by
// BundleSystem once per frame; the caller polls isDone().
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleExpectation.h"

namespace engine {

class WebRequest;

struct BundleRequestDef {
  std::string url;  // http(s):// or file://
  BundleExpectation expected;
  std::vector<std::pair<std::string, std::string>> headers;
  // A download that receives no byte for this many seconds of unscaled frame time fails
  // as stalled; 0 turns the watch off.
  double stallSeconds = 30;
};

class BundleRequest {
 public:
  enum class Outcome { InProgress, Loaded, DownloadFailed, Refused, Aborted };

  explicit BundleRequest(BundleRequestDef def) : def_(std::move(def)) {}

  const BundleRequestDef& def() const { return def_; }
  bool isDone() const { return outcome_ != Outcome::InProgress; }
  Outcome outcome() const { return outcome_; }
  bool succeeded() const { return outcome_ == Outcome::Loaded; }
  // 0..1 while downloading; 1 once loaded.
  float progress() const { return progress_; }
  // The opened bundle once loaded; null otherwise.
  const std::shared_ptr<const Bundle>& bundle() const { return bundle_; }
  bool fromCache() const { return fromCache_; }
  bool downloaded() const { return web_ != nullptr; }
  // Why it failed; "" on success.
  const std::string& error() const { return error_; }
  // The HTTP status of the download's answer; 0 for file://, the cache and no answer.
  long responseCode() const { return responseCode_; }

  // Ends the request now (a download in flight is dropped and leaves nothing behind).
  void abort();

 private:
  friend class BundleSystem;

  void finish(Outcome outcome, std::string error);

  BundleRequestDef def_;
  Outcome outcome_ = Outcome::InProgress;
  float progress_ = 0;
  std::shared_ptr<const Bundle> bundle_;
  bool fromCache_ = false;
  std::string error_;
  long responseCode_ = 0;
  std::shared_ptr<WebRequest> web_;
  std::int64_t lastBytes_ = -1;
  double lastByteTime_ = 0;
};

}  // namespace engine
