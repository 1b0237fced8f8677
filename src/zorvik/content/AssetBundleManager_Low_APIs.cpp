/*
 * Works through a list of bundles one at a time in a routine that shares its state with callers
 * through static fields. Each bundle gets an inner loop of attempts: look up what the catalogue
 * expects, request, publish progress each frame, then add the bundle or wait for a retry.
 * RetryDownloadCurrentBundle and cancelDownload just change flags that the routine looks at
 * between frames, apart from the abort of a running request.
 */
#include "zorvik/content/AssetBundleManager_Low_APIs.h"

#include <algorithm>

#include "engine/bundles/BundleSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "zorvik/content/BundleSelection.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"

namespace {

using Self = AssetBundleManager_Low_APIs;

// Ends the run however the routine ends: finished, cancelled, or stopped with its host.
struct RunEnd {
  ~RunEnd() {
    Self::_isDownloadRunning = false;
    Self::downloadCanceled = false;
    Self::waitingForRetry = false;
  }
};

// Setting waitingForRetry parks the routine at the end of the attempt until a retry or a cancel.
void fail(const std::string& message) {
  Self::waitingForRetry = true;
  Self::responseMessage = message;
}

}  // namespace

engine::BundleSystem* AssetBundleManager_Low_APIs::bundles() {
  engine::Engine* engine = Game_Manager::boundEngine();
  return engine ? engine->world().service<engine::BundleSystem>() : nullptr;
}

engine::Routine AssetBundleManager_Low_APIs::downloadAssetBundle(std::vector<std::string> _fileNames,
                                                                 std::vector<std::string> _titles,
                                                                 std::vector<int> _versions,
                                                                 std::vector<std::string> _urls) {
  if (_isDownloadRunning) co_return;
  const std::size_t count = _titles.size();
  if (_fileNames.size() != count || _versions.size() != count || _urls.size() != count) {
    engine::log::error(
        "AssetBundleManager : \nthe bundle lists differ in length ({} names, {} titles, {} versions, "
        "{} addresses); nothing fetched",
        _fileNames.size(), count, _versions.size(), _urls.size());
    co_return;
  }
  _isDownloadRunning = true;
  // Declared after the early returns on purpose: a call turned away because a run is in progress
  // must not clear that run's flags.
  RunEnd runEnd;
  downloadCanceled = false;
  waitingForRetry = false;
  responseMessage.clear();
  tempTotalProgress_float = 0;
  tempTotalProgress_percentage = 0;
  engine::log::info("AssetBundleManager : \nStarting Bundle LoadFromCachOrDownload...");
  const float total = static_cast<float>(std::max<std::size_t>(count, 1));
  float finished = 0;

  for (std::size_t i = 0; i < count; ++i) {
    downloadtitle = _titles[i];
    engine::log::info("AssetBundleManager : \nDownloading/Catching assetbundle from url : ({})", _urls[i]);
    if (isPresent(_fileNames[i], _versions[i])) {
      engine::log::info("AssetBundleManager : \nThis bundle already downloaded/catched.");
      continue;
    }
    while (true) {
      isDownloadDone = false;
      downloadProgress = 0;
      // The bundle system and the expectation are looked up anew for each attempt, so a retry can
      // succeed once either has become available.
      engine::BundleSystem* system = bundles();
      const auto expected =
          BundleSelection::expectationFor(Data_Vault::assetBundles, _fileNames[i], _versions[i]);
      if (!system) {
        engine::log::error("AssetBundleManager : \nSendWebRequest Error : no bundle system");
        fail("Content bundles are not available");
      } else if (!expected) {
        const std::string message = "Bundle " + BundleSelection::bundleKey(_fileNames[i], _versions[i]) +
                                    " is not in the catalogue, so it cannot be checked";
        engine::log::error("AssetBundleManager : \nSendWebRequest Error : {}", message);
        fail(message);
      } else {
        engine::BundleRequestDef def;
        def.url = _urls[i];
        def.expected = *expected;
        def.headers = {{"user-Agent", kUserAgent}};
        def.stallSeconds = stallSeconds;
        _currentRequest = system->request(std::move(def));
        // This second owner keeps the request alive across the frame waits, whatever happens to
        // _currentRequest.
        std::shared_ptr<engine::BundleRequest> request = _currentRequest;
        while (!request->isDone()) {
          downloadProgress = std::max(0.0f, request->progress());
          // The total counts bundles and the percentage is a fraction from 0 to 1. With four
          // bundles, one finished and the second half done, they are 1.5 and 0.375.
          tempTotalProgress_float = finished + downloadProgress;
          tempTotalProgress_percentage = tempTotalProgress_float / total;
          co_await engine::NextFrame{};
        }
        // Tested before the result, so that an aborted transfer is not reported as a failed
        // download.
        if (downloadCanceled) break;
        if (!request->succeeded()) {
          engine::log::error("AssetBundleManager : \nDownload Error : {}", request->error());
          engine::log::error("AssetBundleManager : \nresponseCode : {}", request->responseCode());
          fail(request->error());
        } else {
          isDownloadDone = true;
          system->add(request->bundle());
          downloadProgress = 1;
          tempTotalProgress_float = finished + 1;
          tempTotalProgress_percentage = tempTotalProgress_float / total;
          // Gives the panels, which read once per frame, time to see the full value; the next
          // bundle sets downloadProgress back to 0 with no wait in between.
          co_await engine::WaitSeconds{0.25};
        }
      }
      // Released before the wait for a retry, so a cancel in that wait has no finished request to
      // abort. After a retry isDownloadDone is still false and the loop makes a new attempt.
      _currentRequest.reset();
      while (waitingForRetry && !downloadCanceled) co_await engine::NextFrame{};
      if (downloadCanceled) break;
      if (isDownloadDone) {
        finished = tempTotalProgress_float;
        break;
      }
    }
    // The breaks above leave just the attempt loop; this one ends the whole list.
    if (downloadCanceled) {
      engine::log::info("AssetBundleManager : \ndownload canceled");
      break;
    }
  }
  _currentRequest.reset();
}

void AssetBundleManager_Low_APIs::RetryDownloadCurrentBundle() {
  engine::log::info("AssetBundleManager : \nretrying download current bundle...");
  waitingForRetry = false;
  responseMessage.clear();
}

// The flag is set before the abort, so the routine finds it when it sees the request done. With no
// run in progress it has no lasting effect, as the next run clears it at its start.
void AssetBundleManager_Low_APIs::cancelDownload() {
  downloadCanceled = true;
  // A stalled transfer would otherwise hold the cancel until its end.
  if (_currentRequest) _currentRequest->abort();
}

// Without a bundle system the result is null, so isPresent reports every bundle as absent.
std::shared_ptr<const engine::Bundle> AssetBundleManager_Low_APIs::getAssetBundle(const std::string& fileName,
                                                                                  int version) {
  engine::BundleSystem* system = bundles();
  return system ? system->get(fileName, version) : nullptr;
}

// The third argument has no effect here; name and version alone decide what is unloaded.
void AssetBundleManager_Low_APIs::Unload(const std::string& fileName, int version, bool /*allObjects*/) {
  if (engine::BundleSystem* system = bundles()) system->unload(fileName, version);
}

void AssetBundleManager_Low_APIs::CleanCache() {
  engine::BundleSystem* system = bundles();
  // A missing bundle system and a clear that did not succeed end in the same message.
  if (system && system->clearCache())
    engine::log::info("Successfully cleaned the cache.");
  else
    engine::log::info("Cache is being used.");
}
