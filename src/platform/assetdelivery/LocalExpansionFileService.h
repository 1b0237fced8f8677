#pragma once
// The store's expansion-file downloader, stood in for by a local file: fetching copies the
// settings' expansion source into the device's expansion folder after the settings'
// delay, fails after the delay in the "fails" mode, and never ends in the "silent" mode.
// Advanced once per frame; provides itself to the world as the LocalExpansionFileService
// service.
#include <string>

#include "engine/core/EngineSystem.h"
#include "platform/assetdelivery/AssetDeliverySettings.h"

namespace engine {
class Engine;
}

class LocalExpansionFileService : public engine::EngineSystem {
 public:
  enum class FetchState { Idle, Fetching, Done, Failed };

  LocalExpansionFileService(engine::Engine& engine, AssetDeliverySettings settings);

  void setSettings(AssetDeliverySettings settings) { settings_ = std::move(settings); }

  // The device has a folder for expansion files.
  bool storageAvailable() const;
  // Where the main expansion file is (or will be); "" without storage.
  std::string mainPath() const;
  bool mainFilePresent() const;

  // Starts fetching the expansion file; a fetch already running goes on.
  void fetch();
  FetchState state() const { return state_; }
  // Why the last fetch failed.
  const std::string& error() const { return error_; }

  void beginFrame(engine::Engine& engine) override;

 private:
  void finish();

  engine::Engine& engine_;
  AssetDeliverySettings settings_;
  FetchState state_ = FetchState::Idle;
  std::string error_;
  double askedAt_ = 0;
  StandInMode mode_ = StandInMode::Answers;
  double delay_ = 0;
};
