/*
 * Translates error codes to names and back by searching one shared table, so that a name written
 * by one function is read back as the same code by the other.
 */
#include "platform/assetdelivery/AssetDeliveryErrorCode.h"

#include <array>
#include <utility>

namespace {
// A new code needs a row here and a higher count. Too many rows do not compile, but a count above
// the number of rows would leave entries with a null name.
constexpr std::array<std::pair<AssetDeliveryErrorCode, const char*>, 13> kNames{{
    {AssetDeliveryErrorCode::NoError, "NoError"},
    {AssetDeliveryErrorCode::AccessDenied, "AccessDenied"},
    {AssetDeliveryErrorCode::AppNotOwned, "AppNotOwned"},
    {AssetDeliveryErrorCode::AppUnavailable, "AppUnavailable"},
    {AssetDeliveryErrorCode::AssetBundleLoadingError, "AssetBundleLoadingError"},
    {AssetDeliveryErrorCode::BundleUnavailable, "BundleUnavailable"},
    {AssetDeliveryErrorCode::Canceled, "Canceled"},
    {AssetDeliveryErrorCode::DownloadNotFound, "DownloadNotFound"},
    {AssetDeliveryErrorCode::InsufficientStorage, "InsufficientStorage"},
    {AssetDeliveryErrorCode::InternalError, "InternalError"},
    {AssetDeliveryErrorCode::NetworkError, "NetworkError"},
    {AssetDeliveryErrorCode::NetworkUnrestricted, "NetworkUnrestricted"},
    {AssetDeliveryErrorCode::PlayStoreNotFound, "PlayStoreNotFound"},
}};
}  // namespace

const char* assetDeliveryErrorName(AssetDeliveryErrorCode code) {
  for (const auto& [c, name] : kNames)
    if (c == code) return name;
  return "unknown";
}

// The match is exact, including case: "NetworkError" is found, "networkError" gives nullopt.
std::optional<AssetDeliveryErrorCode> assetDeliveryErrorFromName(std::string_view name) {
  for (const auto& [c, n] : kNames)
    if (name == n) return c;
  return std::nullopt;
}
