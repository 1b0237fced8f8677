/*
 * Plays the asset-pack service from a local folder. Retrieve and size requests return at once with
 * a shared object that the caller polls, while a Pending entry keeps the time of asking and a copy
 * of the settings. beginFrame() compares each entry with the clock, shows progress until the delay
 * is over, then lets answer() look up the file and fill in the result. Removal alone is answered
 * immediately.
 */
#include "platform/assetdelivery/LocalAssetPackService.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {
// A pack name becomes a file name in the pack folder: never a path.
bool isPlainPackName(const std::string& name) {
  // Refusing a leading dot rules out ".." and hidden files, and the character set below has no
  // slash, so the name cannot leave the pack folder. "level_1.pack" passes; "../x" does not.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}
}  // namespace

LocalAssetPackService::LocalAssetPackService(engine::Engine& engine, AssetDeliverySettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  engine.world().provide<LocalAssetPackService>(this);
}

std::string LocalAssetPackService::packPath(const std::string& packName) const {
  return settings_.packFolder + "/" + packName;
}

std::shared_ptr<AssetPackRequest> LocalAssetPackService::retrieveAssetBundle(const std::string& packName) {
  ++requestCount_;
  auto request = std::make_shared<AssetPackRequest>();
  request->packName = packName;
  // Mode, delay and error are copied now, so a later setSettings() leaves this request alone. The
  // values follow the order of Pending's fields, and exactly one of the first two pointers is set;
  // the rest of the class tells the kind of request by it.
  pending_.push_back({request, nullptr, engine_.time().realtimeSinceStartup(), settings_.mode,
                      settings_.delaySeconds, settings_.failError});
  return request;
}

std::shared_ptr<AssetPackSizeRequest> LocalAssetPackService::getDownloadSize(const std::string& packName) {
  ++requestCount_;
  auto request = std::make_shared<AssetPackSizeRequest>();
  request->packName = packName;
  pending_.push_back({nullptr, request, engine_.time().realtimeSinceStartup(), settings_.mode,
                      settings_.delaySeconds, settings_.failError});
  return request;
}

// Uses the current settings and no delay, and the silent mode answers here as well. Only the form
// of the name is checked, not whether the pack exists.
AssetDeliveryErrorCode LocalAssetPackService::removeAssetPack(const std::string& packName) {
  ++requestCount_;
  if (settings_.mode == StandInMode::Fails) return settings_.failError;
  return isPlainPackName(packName) ? AssetDeliveryErrorCode::NoError
                                   : AssetDeliveryErrorCode::BundleUnavailable;
}

void LocalAssetPackService::answer(Pending& p) {
  const std::string& name = p.retrieve ? p.retrieve->packName : p.size->packName;
  AssetDeliveryErrorCode error = p.mode == StandInMode::Fails ? p.failError : AssetDeliveryErrorCode::NoError;
  std::error_code ec;
  std::uintmax_t size = 0;
  if (error == AssetDeliveryErrorCode::NoError) {
    // The name is checked before a path is built from it. The error_code form of file_size does
    // not throw; a missing file or a folder sets ec and is reported as BundleUnavailable.
    if (!isPlainPackName(name) || settings_.packFolder.empty())
      error = AssetDeliveryErrorCode::BundleUnavailable;
    else if (size = std::filesystem::file_size(packPath(name), ec); ec)
      error = AssetDeliveryErrorCode::BundleUnavailable;
  }
  if (p.retrieve) {
    p.retrieve->error = error;
    if (error == AssetDeliveryErrorCode::NoError) {
      p.retrieve->downloadProgress = 1;
      p.retrieve->bundlePath = packPath(name);
      p.retrieve->status = AssetDeliveryStatus::Loaded;
    } else {
      p.retrieve->status = AssetDeliveryStatus::Failed;
    }
  } else {
    p.size->error = error;
    // A failed file_size returns the largest unsigned value, so the size is reported as 0 on any
    // error.
    p.size->size = error == AssetDeliveryErrorCode::NoError ? static_cast<std::int64_t>(size) : 0;
    p.size->isDone = true;
  }
}

void LocalAssetPackService::beginFrame(engine::Engine& engine) {
  if (pending_.empty()) return;
  const double now = engine.time().realtimeSinceStartup();
  for (Pending& p : pending_) {
    // Silent requests stay in the queue and keep the status Pending.
    if (p.mode == StandInMode::Silent) continue;
    const double elapsed = now - p.askedAt;
    // A zero delay is answered on the first frame that sees it, so the division below never has a
    // zero divisor. With a delay of 0.5 and 0.2 seconds elapsed, progress is 0.4.
    if (elapsed >= p.delay) {
      answer(p);
    } else if (p.retrieve) {
      p.retrieve->status = AssetDeliveryStatus::Downloading;
      // Progress is shown only for a pack that will arrive.
      if (p.mode == StandInMode::Answers)
        p.retrieve->downloadProgress = static_cast<float>(elapsed / p.delay);
    }
  }
  // Finished entries are removed after the loop, since erasing inside it would invalidate the
  // iteration. The caller's shared pointer keeps the result alive.
  std::erase_if(pending_,
                [](const Pending& p) { return p.retrieve ? p.retrieve->isDone() : p.size->isDone; });
}
