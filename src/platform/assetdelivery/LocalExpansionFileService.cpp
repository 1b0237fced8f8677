/*
 * A fetch runs across frames as a small state machine. fetch() notes the start time and the mode
 * and delay in force, beginFrame() watches the clock, and finish() makes the copy and settles on
 * Done or Failed. No callback exists: the outcome is read through state() and error().
 */
#include "platform/assetdelivery/LocalExpansionFileService.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

LocalExpansionFileService::LocalExpansionFileService(engine::Engine& engine, AssetDeliverySettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  engine.world().provide<LocalExpansionFileService>(this);
}

bool LocalExpansionFileService::storageAvailable() const {
  if (settings_.expansionFolder.empty()) return false;
  std::error_code ec;
  // The result comes from is_directory alone, so a folder that already exists counts as available
  // and a failed creation ends as false instead of an exception.
  std::filesystem::create_directories(settings_.expansionFolder, ec);
  return std::filesystem::is_directory(settings_.expansionFolder, ec);
}

std::string LocalExpansionFileService::mainPath() const {
  if (settings_.expansionFolder.empty()) return {};
  return settings_.expansionFolder + "/" + settings_.expansionFileName;
}

bool LocalExpansionFileService::mainFilePresent() const {
  std::error_code ec;
  const std::string path = mainPath();
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void LocalExpansionFileService::fetch() {
  // A second call during a fetch must not reset askedAt_, or repeated calls would push the end
  // back. After Done or Failed a new fetch starts over.
  if (state_ == FetchState::Fetching) return;
  state_ = FetchState::Fetching;
  error_.clear();
  askedAt_ = engine_.time().realtimeSinceStartup();
  // Mode and delay are copied, so setSettings() during a fetch does not alter them; paths and
  // failError are still read from settings_ when finish() runs.
  mode_ = settings_.mode;
  delay_ = settings_.delaySeconds;
}

void LocalExpansionFileService::finish() {
  if (mode_ == StandInMode::Fails) {
    state_ = FetchState::Failed;
    error_ = assetDeliveryErrorName(settings_.failError);
    return;
  }
  if (!storageAvailable()) {
    state_ = FetchState::Failed;
    error_ = "External storage is not available";
    return;
  }
  auto bytes =
      settings_.expansionSource.empty() ? std::nullopt : engine::atomic_file::read(settings_.expansionSource);
  if (!bytes) {
    state_ = FetchState::Failed;
    error_ = "The store has no expansion file for this game";
    return;
  }
  if (!engine::atomic_file::write(mainPath(), *bytes)) {
    state_ = FetchState::Failed;
    error_ = "The expansion file cannot be written";
    return;
  }
  state_ = FetchState::Done;
}

void LocalExpansionFileService::beginFrame(engine::Engine& engine) {
  if (state_ != FetchState::Fetching || mode_ == StandInMode::Silent) return;
  // Asked at 12.0 with a delay of 1.5, the fetch ends on the first frame at 13.5 or later.
  if (engine.time().realtimeSinceStartup() - askedAt_ >= delay_) finish();
}
