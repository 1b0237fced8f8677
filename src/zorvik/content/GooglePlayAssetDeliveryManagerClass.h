#pragma once
// The store path of content delivery: asset packs asked for by name from the store's
// asset-pack service (LocalAssetPackService on this platform), each checked against the
// catalogue before it joins the table of loaded bundles. Lives with the manager.
//
// A pack that fails ends the run in the Failed state with waitingForRetry set, the
// failed pack first in the remaining lists; callers check runFailed() before they treat
// the run as complete. RetryDownloadCurrentBundle starts the run again from the failed
// pack, so that pack is asked for again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "platform/assetdelivery/AssetPackRequest.h"

namespace engine {
class BundleSystem;
class Component;
}  // namespace engine
class LocalAssetPackService;

class GooglePlayAssetDeliveryManagerClass {
 public:
  enum class RunState { Idle, Running, Finished, Failed };

  // `host` carries the runs that a retry starts (the manager object).
  explicit GooglePlayAssetDeliveryManagerClass(engine::Component& host) : _host(host) {}

  bool _isDownloadRunning = false;
  std::shared_ptr<AssetPackRequest> currentBundleRequest;
  std::string currentBundle_title;
  float tempTotalProgress_float = 0;
  float tempTotalProgress_percentage = 0;
  bool waitingForRetry = false;

  RunState runState() const { return _runState; }
  bool runFailed() const { return _runState == RunState::Failed; }
  // The failure of the last failed run: the pack's name and the service's error.
  const std::string& failedPackName() const { return _failedPackName; }
  AssetDeliveryErrorCode failedError() const { return _failedError; }
  // Why it failed, for the log and the retry message ("Download error\n\n<name>\n\nTry Again ?").
  const std::string& failureReason() const { return _failureReason; }

  engine::Routine downloadAssetBundles(std::vector<std::string> _fileNames, std::vector<std::string> _titles,
                                       std::vector<int> _versions);
  // Clears waitingForRetry and, after a failed run, asks again for the failed pack and the
  // ones after it.
  void RetryDownloadCurrentBundle();
  // Yields the pack's download size in bytes, or a negative code (sizeCodeOf).
  engine::Routine GetDownloadSize(std::string assetPackName);
  void removeAssetBundle(const std::string& assetBundleName);

  // The value GetDownloadSize yields for a service error, and the name shown for it.
  static std::int64_t sizeCodeOf(AssetDeliveryErrorCode error);
  static std::string sizeCodeName(std::int64_t code);
  // "Download error\n\n" + name + "\n\nTry Again ?".
  static std::string downloadErrorMessage(const std::string& errorName);

 private:
  engine::Routine run(std::size_t from);
  LocalAssetPackService* service() const;
  engine::BundleSystem* bundles() const;

  engine::Component& _host;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  RunState _runState = RunState::Idle;
  std::vector<std::string> _fileNames;
  std::vector<std::string> _titles;
  std::vector<int> _versions;
  std::size_t _failedIndex = 0;
  float _finished = 0;
  std::string _failedPackName;
  AssetDeliveryErrorCode _failedError = AssetDeliveryErrorCode::NoError;
  std::string _failureReason;
};
