// zorvik-render-shot: renders a scene file offscreen (no display needed) and writes a PNG,
// to check the look of scenes and materials by eye.
//   zorvik-render-shot SCENE.json OUT.png [frames] [width height]
// Templates are read from the "templates" folder next to the scene's folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "zorvik/core/InstallModules.h"

namespace fs = std::filesystem;

namespace {

// Accepts a decimal number that fills the whole text and lies in lo..hi. On failure out is left
// untouched, so the caller's default survives.
bool parseCount(const char* text, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Trailing characters, as in "30x", stop strtol before the terminator and are refused. An empty
  // text gets past that test as 0 and is turned away only by the lower bounds, 1 and 16. The range
  // test comes before the narrowing to int.
  if (!end || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Five arguments would mean a width without a height, so only 3, 4 or 6 are accepted.
  if (argc < 3 || argc == 5 || argc > 6) {
    std::fprintf(stderr, "usage: zorvik-render-shot SCENE.json OUT.png [frames] [width height]\n");
    return 64;
  }
  int frames = 30, width = 540, height = 960;
  if (argc >= 4 && !parseCount(argv[3], 1, 100000, frames)) {
    std::fprintf(stderr, "zorvik-render-shot: frames must be a number from 1 to 100000\n");
    return 64;
  }
  if (argc == 6 && (!parseCount(argv[4], 16, 8192, width) || !parseCount(argv[5], 16, 8192, height))) {
    std::fprintf(stderr, "zorvik-render-shot: width and height must be from 16 to 8192\n");
    return 64;
  }
  // Made absolute so that a bare file name still has parent folders: /x/assets/scenes/a.json gives
  // /x/assets/scenes for the scene and /x/assets for the assets.
  const fs::path scene = fs::absolute(argv[1]);
  if (scene.extension() != ".json" || !fs::is_regular_file(scene)) {
    std::fprintf(stderr, "zorvik-render-shot: %s is not a scene file (.json)\n", argv[1]);
    return 1;
  }
  const fs::path sceneFolder = scene.parent_path();
  const fs::path assets = sceneFolder.parent_path();

  engine::Engine::Options options;
  options.paths.streamingAssetsPath = assets.string();
  options.paths.persistentDataPath = (fs::temp_directory_path() / "zorvik-render-shot").string();
  options.headless = true;
  options.settingsFileName = "";
  // Time advances by 1/60 s a frame, so the default 30 frames show the scene after half a second.
  engine::Engine engine(options, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
  ModuleOptions modules;
  modules.renderer.mode = engine::Renderer::Mode::Offscreen;
  modules.renderer.width = width;
  modules.renderer.height = height;
  modules.renderer.msaaSamples = 4;
  engine::Renderer& renderer = *installModules(engine, modules).renderer;
  // Checked before the scene is loaded, so without a drawing surface the run ends here and no PNG
  // is written.
  if (!renderer.drawing()) {
    engine::log::error("zorvik-render-shot : \nno offscreen rendering here");
    return 1;
  }
  // Scenes are loaded by name, not by path: a.json becomes "a", found through the folder added
  // next.
  const std::string name = scene.stem().string();
  engine.scenes().addFolder(sceneFolder.string());
  engine.scenes().setBuildList({name});
  // The templates folder is optional; a scene that uses none can stand without it.
  if (fs::is_directory(assets / "templates")) engine.templates().addFolder((assets / "templates").string());
  if (!engine.scenes().loadScene(name)) return 1;
  engine.runFrames(frames);
  if (!renderer.screenshot(argv[2])) return 1;
  const auto& s = renderer.stats();
  engine::log::info(
      "zorvik-render-shot : \n{} after {} frames: {} meshes, {} culled, {} particles, {} draw calls", argv[2],
      frames, s.meshes, s.culled, s.particles, s.drawCalls);
  // 2 means the PNG was written but errors were logged on the way; 1 means there is no picture.
  return engine::log::errorCount() > 0 ? 2 : 0;
}
