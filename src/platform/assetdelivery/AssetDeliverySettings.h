#pragma once
// How the local stand-ins of the store's asset-pack service and expansion-file
// downloader behave: they answer from local folders after a delay, fail after the delay
// with a chosen error, or never answer. Read from the "assetDelivery" section of
// "standIns.json" in the data folder, then from command-line flags:
//
//   {"assetDelivery": {"mode": "fails", "delaySeconds": 2, "failError": "NetworkError",
//                      "packFolder": "/path/to/packs", "expansionSource": "/path/main.obb"}}
//   --asset-delivery=answers|fails|silent   --asset-delivery-delay=SECONDS
#include <string>
#include <string_view>

#include "platform/assetdelivery/AssetDeliveryErrorCode.h"
#include "platform/standin/StandInMode.h"

struct AssetDeliverySettings {
  static constexpr const char* kFileName = "standIns.json";
  static constexpr const char* kSection = "assetDelivery";

  StandInMode mode = StandInMode::Answers;
  // Unscaled seconds from a request to its answer (or failure).
  double delaySeconds = 0.5;
  AssetDeliveryErrorCode failError = AssetDeliveryErrorCode::NetworkError;
  // The packs the store holds: one bundle archive per pack, named after the pack.
  std::string packFolder;
  // The expansion file the store hands out ("" when it has none), and where on this
  // device it lands (its folder; "" when the device has no such storage).
  std::string expansionSource;
  std::string expansionFolder;
  std::string expansionFileName = "main.1.zorvik.obb";

  // `defaults` overridden by the file's section; a missing file is no error, a malformed
  // one or a bad value is logged and the default kept.
  static AssetDeliverySettings load(const std::string& dataFolder, AssetDeliverySettings defaults);
  // Applies one command-line argument; false when it is not one of these flags or its
  // value is bad (logged).
  bool applyFlag(std::string_view argument);
};
