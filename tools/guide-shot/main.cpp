// zorvik-guide-shot: pictures of the new player's guidance, offscreen at 540 x 960, to
// check them by eye.
//   zorvik-guide-shot fairy OUT.png                 the hint fairy talking in level 1
//   zorvik-guide-shot guide LANGUAGE SLIDE OUT.png  slide SLIDE (1 to 7) of the start-up guide
//   zorvik-guide-shot film OUT.png [SECONDS]        a contact sheet of the intro film, one
//                                                   frame every SECONDS (default 8)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/PngWriter.h"
#include "engine/ui/Button.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/guide/FairyHelp_Controller.h"
#include "zorvik/guide/StartupGuide_Controller.h"
#include "zorvik/services/LocalizationManagerClass.h"

namespace fs = std::filesystem;

namespace {

// Runs the game headless and saves pictures of its guidance as PNG files. Each mode gets a Shot
// from makeShot, which installs the app and sets the language, then loads GameCanvas and the
// wanted scene, runs frames up to the moment of interest and captures the renderer's output. The
// engine's clock is virtual and steps 1/60 s, so waits are counted in frames, not real time. A
// step that fails ends the mode with 1.
constexpr int kFps = 60;

// One engine with its scratch data folder; the path is kept so that a mode can add files of its
// own.
struct Shot {
  fs::path data;
  engine::Engine engine;
  Shot(const fs::path& dataDir, engine::Engine::Options options)
      : data(dataDir), engine(options, std::make_unique<engine::VirtualClock>(1.0 / kFps)) {}
  // Adding 0.5 before the cast rounds to the nearest frame: 1.1 s is 66 frames, even if the
  // product falls just short of 66.
  void seconds(double s) { engine.runFrames(static_cast<int>(s * kFps + 0.5)); }
};

std::unique_ptr<Shot> makeShot(const std::string& name, const std::string& outFile,
                               const std::string& language) {
  const fs::path data = fs::temp_directory_path() / ("zorvik-guide-shot-" + name);
  // Clears what an earlier run saved, so each picture starts from empty data.
  fs::remove_all(data);
  fs::create_directories(data / "scenes");
  engine::Engine::Options eo;
  eo.paths.persistentDataPath = data.string();
  eo.paths.streamingAssetsPath = ZORVIK_ASSETS_DIR;
  eo.headless = true;
  auto shot = std::make_unique<Shot>(data, eo);
  app::AppOptions options;
  options.headless = true;
  options.screenshotFile = outFile;
  if (!app::installApp(shot->engine, options)) return nullptr;
  shot->engine.templates().addFolder(std::string(ZORVIK_ASSETS_DIR) + "/templates");
  shot->engine.templates().addFolder(std::string(ZORVIK_LEVELS_DIR) + "/templates");
  shot->engine.scenes().addFolder(std::string(ZORVIK_ASSETS_DIR) + "/scenes");
  shot->engine.scenes().addFolder(std::string(ZORVIK_LEVELS_DIR));
  // Scenes written into the scratch folder can be loaded by name like the others; film uses this
  // for its World_Map.
  shot->engine.scenes().addFolder((data / "scenes").string());
  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->LocalizationManager) return nullptr;
  // Localization errors arrive as exceptions; they are logged and become a null result, like the
  // other failures here.
  try {
    manager->LocalizationManager->PrepareLangsDictionary();
    manager->LocalizationManager->SetMasterLanguage(language);
  } catch (const std::exception& e) {
    engine::log::error("zorvik-guide-shot : \n{}", e.what());
    return nullptr;
  }
  return shot;
}

// Takes the list by value because GameCanvas is put at its front. GameCanvas is loaded first, and
// two frames run after each load before anything else happens.
bool load(Shot& s, std::vector<std::string> buildList, const std::string& scene) {
  buildList.insert(buildList.begin(), "GameCanvas");
  s.engine.scenes().setBuildList(buildList);
  if (!s.engine.scenes().loadScene("GameCanvas", engine::LoadSceneMode::Additive)) return false;
  s.engine.runFrames(2);
  if (!s.engine.scenes().loadScene(scene)) return false;
  s.engine.runFrames(2);
  return true;
}

bool write(Shot& s, const std::string& path) {
  auto* renderer = s.engine.world().service<engine::Renderer>();
  return renderer && renderer->screenshot(path);
}

int fairy(const std::string& out) {
  auto s = makeShot("fairy", out, "English");
  if (!s) return 1;
  // Saved before the level loads, so the new user's data is already there when the scene starts.
  Game_Manager::Instance()->StorageManager->SaveData_NewUser("Robin");
  if (!load(*s, {"Level_1"}, "Level_1")) return 1;
  s->seconds(1);
  FairyHelp_Controller* help = Game_Manager::Instance()->Controllers.FairyHelp.get();
  if (!help) return 1;
  help->helpIconAction();
  s->seconds(11);  // in, grown, the first message shown
  return write(*s, out) ? 0 : 1;
}

int guide(const std::string& language, int slide, const std::string& out) {
  auto s = makeShot("guide-" + language, out, language);
  if (!s) return 1;
  Game_Manager* manager = Game_Manager::Instance();
  manager->StorageManager->SaveData_NewUser(language == "Arabic" ? "سارة" : "Robin");
  if (!load(*s, {"Level_1"}, "Level_1")) return 1;
  StartupGuide_Controller* g = manager->Controllers.StartupGuide.get();
  if (!g) return 1;
  g->Activate();
  s->seconds(1.6);
  // Activate opens slide 1, so slide 3 takes two presses. Each press gets 1.1 s before the next
  // one or the picture.
  for (int i = 1; i < slide; ++i) {
    g->Next_Action();
    s->seconds(1.1);
  }
  return write(*s, out) ? 0 : 1;
}

// The film pressing Next as soon as it shows; a frame kept every `every` seconds, laid out
// four to a row at half size.
int film(const std::string& out, double every) {
  auto s = makeShot("film", out, "English");
  if (!s) return 1;
  // A small World_Map with just a sky, a camera and the Cinema template. The temporary stream
  // closes at the end of this statement, so the file is complete before load reads it.
  std::ofstream(s->data / "scenes" / "World_Map.json") << R"({"objects": [
    {"name": "Environment", "components": [{"type": "RenderEnvironment", "fog": true, "fogColor": "#F3DCCF",
      "fogStart": 600, "fogEnd": 4000, "skybox": {"name": "Map_Sky", "shader": "Sky", "colors": {"_TopColor": "#5D8FD8",
      "_HorizonColor": "#F3DCCF", "_BottomColor": "#E9D9D2", "_SunColor": "#FFF4D6"}, "floats": {"_Exposure": 1}}}]},
    {"name": "Main Camera", "position": [0, 30, -60], "components": [{"type": "Camera"}]},
    {"template": "Cinema", "name": "Cinema", "fields": {"Cinema_Manager": {"Main_Camera": "Main Camera"}}}]})";
  if (!load(*s, {"World_Map"}, "World_Map")) return 1;
  Cinema_Manager* c = Cinema_Manager::find(s->engine.world());
  auto* renderer = s->engine.world().service<engine::Renderer>();
  if (!c || !renderer) return 1;
  struct Frame {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
  };
  std::vector<Frame> frames;
  // main keeps the interval at 1 s or more, so step is at least 60 and the modulo below never
  // divides by zero.
  const int step = static_cast<int>(every * kFps);
  // Stops when the film ends, or after 400 s of game time if it never does.
  for (int f = 0; c->_isCinemaActive && f < 400 * kFps; ++f) {
    // Looks at the button once a second, at frame 30 of each 60, so it is not pressed on every
    // frame it is visible.
    if (engine::SceneObject* next = c->next_Button.get();
        next && next->activeInHierarchy() && f % kFps == kFps / 2)
      next->getComponent<engine::ui::Button>()->press();
    s->engine.runFrame();
    // Takes the middle of each interval: with 8 s the step is 480, so the captures fall at f =
    // 240, 720, 1200 and so on.
    if (f % step == step / 2) {
      Frame fr;
      if (renderer->readPixels(fr.rgba, fr.w, fr.h)) frames.push_back(std::move(fr));
    }
  }
  if (frames.empty()) return 1;
  // The first frame sets the cell size for all; 540 x 960 gives cells of 270 x 480.
  const int cols = 4, w = frames[0].w / 2, h = frames[0].h / 2, gap = 6;
  // Rounds up so that a part-filled row still gets space: 9 frames need (9 + 3) / 4 = 3 rows.
  const int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
  // One more gap than cells, so the outer edges have a margin too: 4 * 270 + 5 * 6 = 1110 pixels
  // wide.
  const int sheetW = cols * w + (cols + 1) * gap, sheetH = rows * h + (rows + 1) * gap;
  // The fill value goes into all four channels, alpha included, and remains visible in the gaps
  // and unused cells.
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(sheetW) * sheetH * 4, 40);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& fr = frames[i];
    // Frame 5 lands in column 1 of row 1, at x = 6 + 276 = 282 and y = 6 + 486 = 492.
    const int ox = gap + static_cast<int>(i % cols) * (w + gap),
              oy = gap + static_cast<int>(i / cols) * (h + gap);
    // Halves the picture by taking every second pixel of every second row, without averaging.
    // Source rows use the frame's own width, target rows the sheet's.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 4; ++ch)
          sheet[(static_cast<std::size_t>(oy + y) * sheetW + ox + x) * 4 + ch] =
              fr.rgba[(static_cast<std::size_t>(y * 2) * fr.w + x * 2) * 4 + ch];
  }
  std::printf("%zu frames, one every %.1f s\n", frames.size(), every);
  return engine::PngWriter::write(out, sheetW, sheetH, 4, sheet.data()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 2 && a[0] == "fairy") return fairy(a[1]);
  // Text that is not a number reads as 0 and is clamped to slide 1; 9 becomes 7.
  if (a.size() == 4 && a[0] == "guide") return guide(a[1], std::clamp(std::atoi(a[2].c_str()), 1, 7), a[3]);
  // The interval is held to at least 1 s in the same way, which film relies on for its step.
  if ((a.size() == 2 || a.size() == 3) && a[0] == "film")
    return film(a[1], a.size() == 3 ? std::max(1.0, std::atof(a[2].c_str())) : 8.0);
  std::fprintf(
      stderr,
      "usage: zorvik-guide-shot fairy OUT.png | guide LANGUAGE SLIDE OUT.png | film OUT.png [SECONDS]\n");
  // Differs from the 1 of a failed picture, so a script can tell wrong arguments apart.
  return 64;
}
