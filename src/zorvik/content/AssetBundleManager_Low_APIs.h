#pragma once
// The download-server path of content delivery: fetches bundles by address through the
// engine's bundle cache (a bundle of that name and version already on the device loads
// from disk), checks each against the catalogue (Data_Vault::assetBundles) before
// anything in it is used, and adds it to the table of loaded bundles. One run at a time;
// all state is static and read by the panels once per frame.
//
// A failed bundle stops the run with waitingForRetry set and responseMessage holding the
// reason; RetryDownloadCurrentBundle asks for the same bundle again, cancelDownload ends
// the run (a transfer in flight is dropped at once).
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {
class Bundle;
class BundleRequest;
class BundleSystem;
}  // namespace engine

class AssetBundleManager_Low_APIs {
 public:
  static constexpr const char* kUserAgent =
      "Mozilla/5.0 (Linux; Android 5.0; SM-G900P Build/LRX21T) AppleWebKit/537.36 (KHTML, like Gecko) "
      "Chrome/76.0.3809.132 Mobile Safari/537.36";

  static inline bool _isDownloadRunning = false;
  static inline bool isDownloadDone = false;
  static inline float downloadProgress = 0;
  static inline std::string downloadtitle;
  static inline float tempTotalProgress_float = 0;
  static inline float tempTotalProgress_percentage = 0;
  static inline bool waitingForRetry = false;
  static inline std::string responseMessage;
  static inline bool downloadCanceled = false;
  // A transfer that receives nothing for this long (unscaled seconds) fails as stalled.
  static inline double stallSeconds = 30;

  // Fetches the listed bundles (four parallel lists, same order); ends at once when a
  // run is in progress or the lists differ in length.
  static engine::Routine downloadAssetBundle(std::vector<std::string> _fileNames,
                                             std::vector<std::string> _titles, std::vector<int> _versions,
                                             std::vector<std::string> _urls);
  static void RetryDownloadCurrentBundle();
  static void cancelDownload();
  static std::shared_ptr<const engine::Bundle> getAssetBundle(const std::string& fileName, int version);
  static bool isPresent(const std::string& fileName, int version) {
    return getAssetBundle(fileName, version) != nullptr;
  }
  static void Unload(const std::string& fileName, int version, bool allObjects);
  static void CleanCache();

 private:
  static engine::BundleSystem* bundles();
  static inline std::shared_ptr<engine::BundleRequest> _currentRequest;
};
