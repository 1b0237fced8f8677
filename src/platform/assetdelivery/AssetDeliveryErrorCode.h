#pragma once
// The error codes of the store's asset-pack service, and their names in logs, messages
// and the stand-in's settings.
#include <optional>
#include <string_view>

enum class AssetDeliveryErrorCode {
  NoError,
  AccessDenied,
  AppNotOwned,
  AppUnavailable,
  AssetBundleLoadingError,
  BundleUnavailable,
  Canceled,
  DownloadNotFound,
  InsufficientStorage,
  InternalError,
  NetworkError,
  NetworkUnrestricted,
  PlayStoreNotFound,
};

const char* assetDeliveryErrorName(AssetDeliveryErrorCode code);
std::optional<AssetDeliveryErrorCode> assetDeliveryErrorFromName(std::string_view name);
