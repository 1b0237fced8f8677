/*
 * Gives each request status a fixed name for display.
 */
#include "platform/assetdelivery/AssetPackRequest.h"

const char* assetDeliveryStatusName(AssetDeliveryStatus status) {
  // There is no default case, so compilers can warn when a new status is not handled; the final
  // return covers values outside the enum.
  switch (status) {
    case AssetDeliveryStatus::Pending:
      return "Pending";
    case AssetDeliveryStatus::Retrieving:
      return "Retrieving";
    case AssetDeliveryStatus::Downloading:
      return "Downloading";
    case AssetDeliveryStatus::WaitingForWifi:
      return "WaitingForWifi";
    case AssetDeliveryStatus::Loaded:
      return "Loaded";
    case AssetDeliveryStatus::Failed:
      return "Failed";
    case AssetDeliveryStatus::Canceled:
      return "Canceled";
  }
  return "unknown";
}
