/*
 * Downloads asset packs one after another and adds the bundle in each to the BundleSystem table
 * once it has opened against the catalogue's expectation. downloadAssetBundles stores the lists
 * and returns a routine for the caller to run; the routine polls the current request frame by
 * frame and publishes progress in public fields. A failure records its index and reason, and
 * RetryDownloadCurrentBundle starts a new routine on the host from that index. GetDownloadSize is
 * independent of these runs and reports both sizes and errors through one yielded number.
 */
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"

#include <algorithm>

#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleSystem.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "platform/assetdelivery/LocalAssetPackService.h"
#include "zorvik/content/BundleSelection.h"
#include "zorvik/data/Data_Vault.h"

// Looked up in the host's world at each call and possibly null, so callers test the result.
LocalAssetPackService* GooglePlayAssetDeliveryManagerClass::service() const {
  return _host.world().service<LocalAssetPackService>();
}

engine::BundleSystem* GooglePlayAssetDeliveryManagerClass::bundles() const {
  return _host.world().service<engine::BundleSystem>();
}

engine::Routine GooglePlayAssetDeliveryManagerClass::downloadAssetBundles(
    std::vector<std::string> _fileNames_, std::vector<std::string> _titles_, std::vector<int> _versions_) {
  // This method is no coroutine, so its checks run at the call itself. A refusal returns an empty
  // routine and leaves the lists, progress and run state of the earlier run untouched.
  if (_isDownloadRunning) return {};
  if (_titles_.size() != _fileNames_.size() || _versions_.size() != _fileNames_.size()) {
    engine::log::error("GooglePlayAssetDeliveryManager : \nthe pack lists differ in length; nothing fetched");
    return {};
  }
  // The lists are kept as members because a retry walks the same ones again from the failed index.
  _fileNames = std::move(_fileNames_);
  _titles = std::move(_titles_);
  _versions = std::move(_versions_);
  _finished = 0;
  return run(0);
}

engine::Routine GooglePlayAssetDeliveryManagerClass::run(std::size_t from) {
  _isDownloadRunning = true;
  _runState = RunState::Running;
  waitingForRetry = false;
  // The minimum of 1 avoids a division by zero; an empty list skips the loop and ends as Finished.
  const float total = static_cast<float>(std::max<std::size_t>(_fileNames.size(), 1));
  // The run may be stopped with its host after the manager went: touch it only if alive.
  struct RunEnd {
    GooglePlayAssetDeliveryManagerClass& self;
    std::weak_ptr<int> alive;
    // Runs on normal completion, on the early co_return and when the suspended routine is
    // destroyed. Only in the last case is the state still Running. The manager holds the one
    // shared pointer behind the weak one, so expiry means the manager is gone.
    ~RunEnd() {
      if (alive.expired()) return;
      self._isDownloadRunning = false;
      if (self._runState == RunState::Running) self._runState = RunState::Idle;  // stopped with its host
    }
  } runEnd{*this, _alive};

  for (std::size_t i = from; i < _fileNames.size(); ++i) {
    const std::string fileName = _fileNames[i];
    const int version = _versions[i];
    currentBundle_title = _titles[i];
    engine::log::info(
        "GooglePlayAssetDeliveryManager : \nDownloading/Catching assetbundle: fileName: ({}), version: ({})",
        fileName, version);
    engine::BundleSystem* table = bundles();
    // Name and version are looked up together, so a bundle loaded under another version does not
    // stop the fetch.
    if (table && table->contains(fileName, version)) {
      engine::log::info("GooglePlayAssetDeliveryManager : \nThe bundle ({}) already downloaded/catched. #1",
                        fileName);
      continue;
    }
    LocalAssetPackService* store = service();
    // The branches below only record an error; the single check after them turns it into a failed
    // run.
    AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
    std::string reason;
    if (!store || !table) {
      error = AssetDeliveryErrorCode::PlayStoreNotFound;
      reason = "the asset-pack service is not available";
    } else {
      currentBundleRequest = store->retrieveAssetBundle(fileName);
      // The local pointer keeps this request alive over the waits even if currentBundleRequest is
      // changed.
      std::shared_ptr<AssetPackRequest> request = currentBundleRequest;
      while (!request->isDone()) {
        // With one pack finished, the next at 0.5 and four in total this gives 1.5 and 0.375; the
        // percentage is a fraction from 0 to 1.
        tempTotalProgress_float = _finished + request->downloadProgress;
        tempTotalProgress_percentage = tempTotalProgress_float / total;
        co_await engine::NextFrame{};
      }
      if (request->status != AssetDeliveryStatus::Loaded) {
        // A request can end without being loaded and still carry NoError. It is mapped to
        // InternalError, because NoError would pass the check below and count the pack as
        // delivered.
        error = request->error == AssetDeliveryErrorCode::NoError ? AssetDeliveryErrorCode::InternalError
                                                                  : request->error;
        reason = assetDeliveryErrorName(error);
        engine::log::error("GooglePlayAssetDeliveryManager : Download status: ({}), error: ({})",
                           assetDeliveryStatusName(request->status), reason);
      } else {
        const auto expected = BundleSelection::expectationFor(Data_Vault::assetBundles, fileName, version);
        // A pack with no catalogue entry for this name and version is refused without opening its
        // file.
        engine::BundleOpenResult opened =
            expected
                ? engine::BundleArchive::openFile(request->bundlePath, *expected)
                : engine::BundleOpenResult{nullptr, "it is not in the catalogue, so it cannot be checked"};
        if (!opened.bundle) {
          error = AssetDeliveryErrorCode::AssetBundleLoadingError;
          reason = opened.error;
          engine::log::error(
              "GooglePlayAssetDeliveryManager : \npack {} refused: {}; nothing from it is used",
              BundleSelection::bundleKey(fileName, version), opened.error);
        } else {
          table->add(opened.bundle);
        }
      }
    }
    if (error != AssetDeliveryErrorCode::NoError) {
      // The run stops here, so the callers never take a missing pack for a finished run.
      _failedIndex = i;
      _failedPackName = fileName;
      _failedError = error;
      _failureReason = reason;
      waitingForRetry = true;
      // Has to be set before the return: RunEnd resets a state of Running to Idle, which would
      // hide the failure and block the retry.
      _runState = RunState::Failed;
      co_return;
    }
    // Counts the pack as whole and leaves that value visible for a quarter of a second before it
    // becomes the base for the next pack.
    tempTotalProgress_float = _finished + 1;
    tempTotalProgress_percentage = tempTotalProgress_float / total;
    co_await engine::WaitSeconds{0.25};
    _finished = tempTotalProgress_float;
  }
  _runState = RunState::Finished;
}

void GooglePlayAssetDeliveryManagerClass::RetryDownloadCurrentBundle() {
  waitingForRetry = false;
  // Only a failed run that has fully ended can be restarted, so a second call during the new run
  // has no effect beyond clearing the flag.
  if (_runState != RunState::Failed || _isDownloadRunning) return;
  engine::log::info("GooglePlayAssetDeliveryManager : \nretrying pack {}", _failedPackName);
  // _finished is not reset, so progress continues from the packs completed before the failure.
  _host.startRoutine(run(_failedIndex));
}

// Yields exactly one value if it runs to its end, and the confirmation panel reads that value as
// the result. The name is taken by value so the routine owns it across its waits.
engine::Routine GooglePlayAssetDeliveryManagerClass::GetDownloadSize(std::string assetPackName) {
  engine::log::info("GooglePlayAssetDeliveryManager: GetDownloadSize: getting file size of file: ({})",
                    assetPackName);
  LocalAssetPackService* store = service();
  if (!store) {
    engine::log::error("GetDownloadSize: cant get download size of asset: ({}), error: ({})", assetPackName,
                       assetDeliveryErrorName(AssetDeliveryErrorCode::PlayStoreNotFound));
    co_yield sizeCodeOf(AssetDeliveryErrorCode::PlayStoreNotFound);
    co_return;
  }
  std::shared_ptr<AssetPackSizeRequest> request = store->getDownloadSize(assetPackName);
  while (!request->isDone) co_await engine::NextFrame{};
  if (request->error != AssetDeliveryErrorCode::NoError) {
    engine::log::error("GetDownloadSize: cant get download size of asset: ({}), error: ({})", assetPackName,
                       assetDeliveryErrorName(request->error));
    co_yield sizeCodeOf(request->error);
    co_return;
  }
  // A size of 0 is a valid answer; the confirmation panel retries only on negative values.
  co_yield request->size;
}

void GooglePlayAssetDeliveryManagerClass::removeAssetBundle(const std::string& assetBundleName) {
  // Affects the service's pack only; a bundle already in the loaded table stays there.
  if (LocalAssetPackService* store = service()) store->removeAssetPack(assetBundleName);
}

// Errors are negative so that they cannot be confused with a size in bytes. AccessDenied and
// AppNotOwned share -2, and errors without a case become -1.
std::int64_t GooglePlayAssetDeliveryManagerClass::sizeCodeOf(AssetDeliveryErrorCode error) {
  using E = AssetDeliveryErrorCode;
  switch (error) {
    case E::NoError:
      return 0;
    case E::AccessDenied:
    case E::AppNotOwned:
      return -2;
    case E::AppUnavailable:
      return -3;
    case E::AssetBundleLoadingError:
      return -4;
    case E::BundleUnavailable:
      return -5;
    case E::Canceled:
      return -6;
    case E::InsufficientStorage:
      return -7;
    case E::InternalError:
      return -8;
    case E::NetworkError:
      return -9;
    case E::NetworkUnrestricted:
      return -10;
    case E::PlayStoreNotFound:
      return -11;
    default:
      return -1;
  }
}

// Must be kept in step with sizeCodeOf. The way back is not exact: -2 reads "AccessDenied" for
// AppNotOwned too, and -1 reads "unknown".
std::string GooglePlayAssetDeliveryManagerClass::sizeCodeName(std::int64_t code) {
  switch (code) {
    case -2:
      return "AccessDenied";
    case -3:
      return "AppUnavailable";
    case -4:
      return "AssetBundleLoadingError";
    case -5:
      return "BundleUnavailable";
    case -6:
      return "Canceled";
    case -7:
      return "InsufficientStorage";
    case -8:
      return "InternalError";
    case -9:
      return "NetworkError";
    case -10:
      return "NetworkUnrestricted";
    case -11:
      return "PlayStoreNotFound";
    default:
      return "unknown";
  }
}

std::string GooglePlayAssetDeliveryManagerClass::downloadErrorMessage(const std::string& errorName) {
  return "Download error\n\n" + errorName + "\n\nTry Again ?";
}
