/*
 * Chooses the modules for a run, readies the game manager's storage for the boot or for a level
 * opened directly, and does the small jobs due after a frame. installApp has to come first: main
 * loads no scene until it has succeeded, and the two prepare functions then work through
 * Game_Manager, refusing with a logged error when it has no storage manager. afterFrame follows
 * each engine frame and relies on the frame count main gives it.
 */
#include "app/Bootstrap.h"

#include <filesystem>
#include <memory>

#include "app/WindowKeys.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/StatsOverlay.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/services/Languages.h"
#include "zorvik/services/LocalizationManagerClass.h"

namespace app {

namespace {

// Both the packs and the catalogue take their folder from here, so that they describe the same
// content.
std::string contentFolder(const AppOptions& options) {
  return options.contentDir.empty() ? std::string(ZORVIK_DEFAULT_CONTENT_DIR) : options.contentDir;
}

// The store stand-ins: packs are the content folder's bundles; the expansion file ships
// installed with the game's data, as the store puts it next to an installed game.
AssetDeliverySettings assetDeliverySettings(const engine::Engine& engine, const AppOptions& options) {
  AssetDeliverySettings defaults;
  defaults.packFolder = contentFolder(options);
  defaults.expansionFolder = engine.paths().streamingAssetsPath + "/expansion";
  // The source lies inside the expansion folder itself, under the default file name.
  defaults.expansionSource = defaults.expansionFolder + "/" + defaults.expansionFileName;
  AssetDeliverySettings settings = AssetDeliverySettings::load(engine.paths().persistentDataPath, defaults);
  // Flags go on after the load, so they act on the loaded settings, in command-line order.
  for (const std::string& flag : options.assetDeliveryFlags) settings.applyFlag(flag);
  return settings;
}

}  // namespace

bool installApp(engine::Engine& engine, const AppOptions& options) {
  ModuleOptions modules;
  modules.assetDelivery = assetDeliverySettings(engine, options);
  const bool wantsPicture = !options.screenshotFile.empty();
  // Headless with a screenshot draws offscreen, headless alone draws nothing, and a run without
  // --headless opens a window even when it takes a screenshot.
  modules.renderer.mode =
      options.headless ? (wantsPicture ? engine::Renderer::Mode::Offscreen : engine::Renderer::Mode::None)
                       : engine::Renderer::Mode::Window;
  modules.renderer.fullscreen = options.fullscreen;
  // What the game reports as its version and package name.
  CommonMethodsClass::setApplicationInfo(ZORVIK_VERSION_TEXT, "com.vantor.zorvik");
  const InstalledModules installed = installModules(engine, modules);
  engine::Renderer& renderer = *installed.renderer;
  // Whether a window or an offscreen target really started is known only after the install, hence
  // the checks here.
  if (!options.headless && !renderer.drawing()) {
    engine::log::error("zorvik : \nno window could be opened; play under Xvfb or run with --headless");
    return false;
  }
  // Reached without drawing only in a headless run, as a windowed one has returned above.
  if (wantsPicture && !renderer.drawing()) {
    engine::log::error("zorvik : \n--screenshot needs offscreen rendering, which could not start here");
    return false;
  }
  engine.addSystem(std::make_unique<WindowKeys>(*installed.input, renderer));
  // The overlay is added hidden when --stats is absent, so that F3 has something to show later.
  // Without drawing there is none, and WindowKeys allows for that.
  if (renderer.drawing())
    engine.addSystem(std::make_unique<engine::StatsOverlay>(engine, renderer, installed.text))
        .setVisible(options.stats);
  return true;
}

bool prepareBoot(engine::Engine& engine, const AppOptions& options) {
  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->StorageManager) {
    engine::log::error("zorvik : \nno game manager to boot with");
    return false;
  }
  manager->StorageManager->setCatalogueFolder(contentFolder(options));
  if (!options.language.empty()) {
    // An unknown name is refused before it can get into the settings.
    if (!languageFromName(options.language)) {
      engine::log::error("zorvik : \n--language: \"{}\" is not one of the game's languages",
                         options.language);
      return false;
    }
    // SolutionReplay::start reads this same key to choose its language.
    engine.settings().setString(LocalizationManagerClass::kMasterLangKey, options.language);
  }
  return true;
}

bool preparePlayerRecord() {
  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->StorageManager) {
    engine::log::error("zorvik : \nno game manager to hold the player record");
    return false;
  }
  StorageManagerClass& storage = *manager->StorageManager;
  if (storage.IsThereAFileToLoad()) {
    if (auto record = storage.readLocalFile()) {
      // The record is moved into the vault, where the game reads it, before the storage is marked
      // as loaded.
      Data_Vault::playerData = std::move(*record);
      storage.fileLoaded = true;
      return true;
    }
    // A damaged file has been moved aside by now; one that could not be read stays.
    engine::log::error("zorvik : \nthe save file {} could not be read; {}", storage.playerFilePath(),
                       std::filesystem::exists(storage.playerFilePath()) ? "it is left as it is"
                                                                         : "it was moved aside (see above)");
    // Returning here keeps a failed read from going on to SaveData_NewUser, which is only for a
    // player without a file.
    return false;
  }
  storage.SaveData_NewUser("Player");
  return true;
}

// Each path returns true, a failed screenshot included; that one is logged as an error, which
// makes main return 2 after a headless run.
bool afterFrame(engine::Engine& engine, const AppOptions& options, int frame) {
  // Static, so the request is made once per process. It is set only when the panel takes the
  // request: while the panel is missing or still active, the next frame tries again.
  static bool playRequested = false;
  if (options.playRequest && !playRequested && engine.scenes().activeSceneName() == "World_Map") {
    Game_Manager* manager = Game_Manager::existing();
    Loading_Panel_Controller* loading = manager ? manager->Controllers.LoadingPanel.get() : nullptr;
    if (loading && !loading->isActive()) {
      playRequested = true;
      loading->ActivatePlayRequest(*options.playRequest);
    }
  }
  // Frames count from 1, and the exact match means that one frame alone is captured.
  if (options.screenshotFile.empty() || frame != options.screenshotFrame) return true;
  auto* renderer = engine.world().service<engine::Renderer>();
  if (!renderer || !renderer->screenshot(options.screenshotFile)) {
    engine::log::error("zorvik : \ncould not write the screenshot {}", options.screenshotFile);
    return true;
  }
  engine::log::info("zorvik : \nwrote {}", options.screenshotFile);
  return true;
}

}  // namespace app
