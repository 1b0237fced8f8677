/*
 * Obtains bundles and offers the loaded ones to the engine. request answers from the cache when it
 * can and otherwise starts a download, which beginFrame moves forward through advance until it is
 * finished. A finished request only carries its bundle: the caller passes it to add, which
 * registers the templates and lets sceneText find the scenes. Requests still running sit in
 * inFlight_ and added bundles in loaded_, and neither list feeds the other.
 */
#include "engine/bundles/BundleSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/bundles/BundleArchive.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequests.h"

namespace engine {

BundleSystem::BundleSystem(Engine& engine, std::string cacheRoot)
    : engine_(engine), cache_(std::move(cacheRoot)) {
  engine.world().provide<BundleSystem>(this);
  engine.scenes().setBundleSceneSource([this](const std::string& name) { return sceneText(name); });
}

BundleSystem::~BundleSystem() {
  // The scene source holds this object's pointer, so it is cleared before the object goes away.
  engine_.scenes().setBundleSceneSource({});
  for (auto& r : inFlight_) r->abort();
}

// The returned request may already be done, from a cache hit or an early failure, so callers check
// isDone() before waiting.
std::shared_ptr<BundleRequest> BundleSystem::request(BundleRequestDef def) {
  auto request = std::make_shared<BundleRequest>(std::move(def));
  const BundleExpectation& expected = request->def().expected;
  const auto path = cache_.pathOf(expected.name, expected.version);
  if (!path) {
    request->finish(BundleRequest::Outcome::Refused,
                    fmt::format("\"{}\" version {} is not a valid bundle name and version", expected.name,
                                expected.version));
    log::error("Bundles : \n{}", request->error());
    return request;
  }
  if (cache_.contains(expected.name, expected.version)) {
    BundleOpenResult opened = BundleArchive::openFile(*path, expected);
    if (opened.bundle) {
      request->bundle_ = std::move(opened.bundle);
      request->fromCache_ = true;
      request->finish(BundleRequest::Outcome::Loaded, "");
      return request;
    }
    log::warn("Bundles : \nthe cached copy of {} version {} is refused ({}); downloading it again",
              expected.name, expected.version, opened.error);
    // Left in place, the refused copy would be found and refused again by later requests if this
    // download fails.
    cache_.remove(expected.name, expected.version);
  }
  startDownload(request);
  return request;
}

void BundleSystem::startDownload(const std::shared_ptr<BundleRequest>& request) {
  const BundleExpectation& expected = request->def().expected;
  auto* web = engine_.world().service<WebRequests>();
  if (!web) {
    request->finish(BundleRequest::Outcome::DownloadFailed, "Web requests are not available");
    return;
  }
  if (!cache_.prepareFolder(expected.name, expected.version)) {
    request->finish(BundleRequest::Outcome::DownloadFailed, "The bundle cache cannot be written");
    return;
  }
  WebRequestDef def;
  def.url = request->def().url;
  def.headers = request->def().headers;
  def.downloadPath = *cache_.incomingPathOf(expected.name, expected.version);
  def.maxBodyBytes = BundleArchive::kMaxArchiveBytes;
  request->web_ = web->send(std::move(def));
  // The stall clock starts at the send, so a server that never answers is also caught.
  request->lastByteTime_ = engine_.time().realtimeSinceStartup();
  request->lastBytes_ = 0;
  // A transfer that is over at once is settled here and never enters inFlight_.
  if (request->web_->isDone())
    advance(*request);
  else
    inFlight_.push_back(request);
}

void BundleSystem::advance(BundleRequest& request) {
  if (request.isDone()) return;
  WebRequest& web = *request.web_;
  const BundleExpectation& expected = request.def().expected;
  if (!web.isDone()) {
    request.progress_ = std::max(0.0f, web.progress());
    const double now = engine_.time().realtimeSinceStartup();
    // Any change in the byte count restarts the clock. With a limit of 30 and the last change seen
    // at 100.0 seconds, the first frame at 130.0 or later fails the request.
    if (web.bytesReceived() != request.lastBytes_) {
      request.lastBytes_ = web.bytesReceived();
      request.lastByteTime_ = now;
    } else if (request.def().stallSeconds > 0 && now - request.lastByteTime_ >= request.def().stallSeconds) {
      web.abort();
      request.finish(BundleRequest::Outcome::DownloadFailed,
                     fmt::format("No data received for {} seconds", request.def().stallSeconds));
      log::warn("Bundles : \ndownload of {} stalled: {}", web_address::forLog(web.url()), request.error());
    }
    return;
  }
  // Recorded before the success check, so a failed download still reports its status.
  request.responseCode_ = web.responseCode();
  if (!web.succeeded()) {
    request.finish(BundleRequest::Outcome::DownloadFailed, web.error());
    return;
  }
  const std::string incoming = *cache_.incomingPathOf(expected.name, expected.version);
  BundleOpenResult opened = BundleArchive::openFile(incoming, expected);
  if (!opened.bundle) {
    std::error_code ec;
    std::filesystem::remove(incoming, ec);
    request.finish(
        BundleRequest::Outcome::Refused,
        fmt::format("Bundle {} version {} refused: {}", expected.name, expected.version, opened.error));
    log::error("Bundles : \n{} (from {}); nothing from it is used", request.error(),
               web_address::forLog(web.url()));
    return;
  }
  // The file was opened and checked before this move, and the bundle already holds its contents in
  // memory. A failed admit therefore does not fail the request; the next one just downloads again.
  cache_.admit(expected.name, expected.version);
  request.bundle_ = std::move(opened.bundle);
  request.finish(BundleRequest::Outcome::Loaded, "");
}

void BundleSystem::beginFrame(Engine& /*engine*/) {
  if (inFlight_.empty()) return;
  // startDownload may append to inFlight_ during the loop, which would invalidate its iterators,
  // so the loop runs over a copy.
  auto running = inFlight_;  // a finished request may be asked again from a callback
  for (auto& r : running) advance(*r);
  // Requests aborted by their caller leave the list here too, as advance skips them.
  std::erase_if(inFlight_, [](const auto& r) { return r->isDone(); });
}

bool BundleSystem::add(std::shared_ptr<const Bundle> bundle) {
  // A null bundle or a name and version already added is turned away before any template is
  // registered.
  if (!bundle || contains(bundle->name(), bundle->version())) return false;
  for (const std::string& name : bundle->templateNames())
    if (auto text = bundle->templateText(name)) engine_.templates().addTemplate(name, *text);
  log::info("Bundles : \nloaded bundle {} version {}: {} scenes, {} templates, {} files", bundle->name(),
            bundle->version(), bundle->manifest().scenes.size(), bundle->manifest().templates.size(),
            bundle->manifest().files.size());
  loaded_.push_back(std::move(bundle));
  return true;
}

std::shared_ptr<const Bundle> BundleSystem::get(const std::string& name, int version) const {
  for (const auto& b : loaded_)
    if (b->name() == name && b->version() == version) return b;
  return nullptr;
}

bool BundleSystem::unload(const std::string& name, int version) {
  const auto before = loaded_.size();
  // Only this list's reference is dropped; a caller still holding the bundle keeps it alive.
  std::erase_if(loaded_, [&](const auto& b) { return b->name() == name && b->version() == version; });
  return loaded_.size() != before;
}

std::optional<std::string> BundleSystem::sceneText(const std::string& sceneName) const {
  // The search runs from the newest bundle back, so when two hold "Level_1" the one added last
  // wins, and unloading it brings the earlier one back.
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
    if (auto text = (*it)->sceneText(sceneName)) return text;
  return std::nullopt;
}

bool BundleSystem::clearCache() {
  // Running downloads write into the folders that clear deletes. An aborted request still counts
  // until the next beginFrame sweeps it out.
  if (!inFlight_.empty()) return false;
  return cache_.clear();
}

}  // namespace engine
