#pragma once
// Content bundles in the running engine: the table of loaded bundles, the on-disk cache
// and the bundle requests in flight. Scenes of a loaded bundle load by name through the
// SceneManager, and its templates join the TemplateLibrary as it is added. Provides
// itself to the world as the BundleSystem service; downloads go through the WebRequests
// service, so add that system first.
//
//   auto r = bundles->request({url, {"chapter_1", 3, sha256, size}});
//   ... once r->isDone(): if (r->succeeded()) bundles->add(r->bundle());
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleRequest.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

class BundleSystem : public EngineSystem {
 public:
  // `cacheRoot` is a folder of its own, usually "<persistent data>/bundles".
  BundleSystem(Engine& engine, std::string cacheRoot);
  ~BundleSystem() override;
  BundleSystem(const BundleSystem&) = delete;
  BundleSystem& operator=(const BundleSystem&) = delete;

  const BundleCache& cache() const { return cache_; }

  // A checked copy in the cache loads at once (the request is done when returned);
  // otherwise the download starts and advances from the next frame. A damaged cached copy
  // is removed and downloaded again.
  std::shared_ptr<BundleRequest> request(BundleRequestDef def);
  int inFlightCount() const { return static_cast<int>(inFlight_.size()); }

  // The table of loaded bundles, by name and version. add() is false when that name and
  // version is already loaded (the loaded one stays).
  bool add(std::shared_ptr<const Bundle> bundle);
  std::shared_ptr<const Bundle> get(const std::string& name, int version) const;
  bool contains(const std::string& name, int version) const { return get(name, version) != nullptr; }
  // Removes it from the table; its scenes no longer load. Templates already registered
  // stay with the library (objects built from them may still be alive).
  bool unload(const std::string& name, int version);
  std::vector<std::shared_ptr<const Bundle>> loaded() const { return loaded_; }

  // The scene's text from the most recently added bundle that holds it.
  std::optional<std::string> sceneText(const std::string& sceneName) const;

  // Empties the on-disk cache; refused (false) while a download is in flight.
  bool clearCache();

  void beginFrame(Engine& engine) override;

 private:
  void startDownload(const std::shared_ptr<BundleRequest>& request);
  void advance(BundleRequest& request);

  Engine& engine_;
  BundleCache cache_;
  std::vector<std::shared_ptr<const Bundle>> loaded_;  // in the order added
  std::vector<std::shared_ptr<BundleRequest>> inFlight_;
};

}  // namespace engine
