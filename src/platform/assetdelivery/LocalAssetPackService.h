#pragma once
// The store's asset-pack service, stood in for by a local folder: a pack is the bundle
// archive of the same name in the settings' pack folder. Answers come after the
// settings' delay of unscaled frame time, as failures in the "fails" mode, and never in
// the "silent" mode. Advanced once per frame; provides itself to the world as the
// LocalAssetPackService service.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "platform/assetdelivery/AssetDeliverySettings.h"
#include "platform/assetdelivery/AssetPackRequest.h"

namespace engine {
class Engine;
}

class LocalAssetPackService : public engine::EngineSystem {
 public:
  LocalAssetPackService(engine::Engine& engine, AssetDeliverySettings settings);

  const AssetDeliverySettings& settings() const { return settings_; }
  // New settings apply to requests made from now on.
  void setSettings(AssetDeliverySettings settings) { settings_ = std::move(settings); }

  std::shared_ptr<AssetPackRequest> retrieveAssetBundle(const std::string& packName);
  std::shared_ptr<AssetPackSizeRequest> getDownloadSize(const std::string& packName);
  // There is no device copy besides the pack folder, which belongs to the store: nothing
  // to remove. The answer is what the service reports.
  AssetDeliveryErrorCode removeAssetPack(const std::string& packName);

  // Requests made so far, for tests and the log.
  int requestCount() const { return requestCount_; }

  void beginFrame(engine::Engine& engine) override;

 private:
  struct Pending {
    std::shared_ptr<AssetPackRequest> retrieve;
    std::shared_ptr<AssetPackSizeRequest> size;
    double askedAt = 0;
    StandInMode mode = StandInMode::Answers;
    double delay = 0;
    AssetDeliveryErrorCode failError = AssetDeliveryErrorCode::NetworkError;
  };

  std::string packPath(const std::string& packName) const;
  void answer(Pending& p);

  engine::Engine& engine_;
  AssetDeliverySettings settings_;
  std::vector<Pending> pending_;
  int requestCount_ = 0;
};
