#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {
class AudioSource;
}

// The boot scene's controller: creates the persistent objects, starts the services once
// per process, loads the player record, reads the data files, fetches the start content,
// loads the interface scene "GameCanvas" and finally the world map. Each step waits for
// the one before; a reload of the boot scene skips the services and the player load.
class Preparation_Controller : public engine::Component {
  ZK_COMPONENT(Preparation_Controller)

 public:
  static constexpr const char* kStartBundlesLoadedKey = "_startBundles_loaded";
  static constexpr const char* kMasterLangKey = "_masterLang";
  static constexpr const char* kGameCanvasScene = "GameCanvas";
  static constexpr const char* kWorldMapScene = "World_Map";
  static constexpr double kStepPauseSeconds = 3;
  // The services of a phone that this platform does not have, in the order they start.
  static const std::vector<std::string>& phoneServices();

  // Store builds fetch the start content as asset packs; this build uses the download server.
  static inline bool assetPackBuild = false;

  bool _isLoadStartBundlesRunning = false;
  std::vector<std::string> fileNames;
  std::vector<std::string> titles;
  std::vector<int> versions;
  std::vector<std::int64_t> sizes;
  std::vector<std::string> downloadUrls;
  bool runOnce_bundleDownload_retryButton = false;
  int totalBundles = 0;
  std::shared_ptr<engine::AsyncOperation> _Async;
  engine::ComponentHandle<engine::AudioSource> _loadMusicAS;

  // What the boot has done so far, for the log and the tests.
  int sizeQueries = 0;
  std::string loadingMessageKey;
  std::string totalSizeText;
  bool finished = false;

  static void describe(engine::ComponentTypeBuilder<Preparation_Controller>& type);
  void awake() override;
  void start() override;

  void RegisterController();
  void ClearLists();
  void DestroyLoadingMusic();

  // "of " + the human-readable sum of the known sizes, summed in 64 bits.
  static std::string totalSizeLine(const std::vector<std::int64_t>& sizes);

 private:
  using Self = engine::ComponentHandle<Preparation_Controller>;
  static engine::Routine Async_Loader(Self self);
  static engine::Routine prepareDownloadLists(Self self);
  static engine::Routine LoadStartBundles(Self self);
  static engine::Routine GooglePlayAssetDelivery_LoadStartBundles(Self self);
  static engine::Routine loadWorldMap(Self self);
  void startLoadingMusic();
  void fadeLoadingMusic(float to, float seconds);
  bool startContentComplete() const;
  void startContentLoaded();
};
