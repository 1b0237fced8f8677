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
#include "zorvik/data/Data_Vault.h"

namespace app {

bool installApp(engine::Engine& engine, const AppOptions& options) {
  ModuleOptions modules;
  const bool wantsPicture = !options.screenshotFile.empty();
  modules.renderer.mode =
      options.headless ? (wantsPicture ? engine::Renderer::Mode::Offscreen : engine::Renderer::Mode::None)
                       : engine::Renderer::Mode::Window;
  modules.renderer.fullscreen = options.fullscreen;
  // What the game reports as its version and package name.
  CommonMethodsClass::setApplicationInfo(ZORVIK_VERSION_TEXT, "com.vantor.zorvik");
  const InstalledModules installed = installModules(engine, modules);
  engine::Renderer& renderer = *installed.renderer;
  if (!options.headless && !renderer.drawing()) {
    engine::log::error("zorvik : \nno window could be opened; play under Xvfb or run with --headless");
    return false;
  }
  if (wantsPicture && !renderer.drawing()) {
    engine::log::error("zorvik : \n--screenshot needs offscreen rendering, which could not start here");
    return false;
  }
  engine.addSystem(std::make_unique<WindowKeys>(*installed.input, renderer));
  if (renderer.drawing())
    engine.addSystem(std::make_unique<engine::StatsOverlay>(engine, renderer, installed.text))
        .setVisible(options.stats);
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
      Data_Vault::playerData = std::move(*record);
      storage.fileLoaded = true;
      return true;
    }
    // A damaged file has been moved aside by now; one that could not be read stays.
    engine::log::error("zorvik : \nthe save file {} could not be read; {}", storage.playerFilePath(),
                       std::filesystem::exists(storage.playerFilePath()) ? "it is left as it is"
                                                                         : "it was moved aside (see above)");
    return false;
  }
  storage.SaveData_NewUser("Player");
  return true;
}

bool afterFrame(engine::Engine& engine, const AppOptions& options, int frame) {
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
