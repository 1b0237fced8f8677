#pragma once
// The asset-pack service's answer to one request, filled in by the service as it goes
// and read by the caller once per frame.
#include <cstdint>
#include <string>

#include "platform/assetdelivery/AssetDeliveryErrorCode.h"

enum class AssetDeliveryStatus { Pending, Retrieving, Downloading, WaitingForWifi, Loaded, Failed, Canceled };

const char* assetDeliveryStatusName(AssetDeliveryStatus status);

// Retrieving a pack as a bundle.
struct AssetPackRequest {
  std::string packName;
  AssetDeliveryStatus status = AssetDeliveryStatus::Pending;
  float downloadProgress = 0;
  AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
  std::string bundlePath;  // the pack's bundle archive on this device, once Loaded
  bool isDone() const {
    return status == AssetDeliveryStatus::Loaded || status == AssetDeliveryStatus::Failed ||
           status == AssetDeliveryStatus::Canceled;
  }
};

// Asking for a pack's download size.
struct AssetPackSizeRequest {
  std::string packName;
  bool isDone = false;
  AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
  std::int64_t size = 0;
};
