// Scene and template text through the real scene loader: a level session (the engine
// headless, with physics, the game installed and the repository's templates) loads the
// input as a scene and plays a few frames, with one tap. An input may carry a template
// after a line "----": it is registered as "Fuzzed" before the scene loads, so seeds can
// place it. Whatever the text, the load must end (refused or built) without a fault.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "zorvik/level/LevelSession.h"

namespace {

constexpr std::string_view kTemplateMark = "\n----\n";
constexpr int kFrames = 12;

struct Fixture {
  std::unique_ptr<LevelSession> session;
  std::string scene;

  Fixture() {
    engine::log::setStderrEnabled(false);  // the inputs are meant to be faulty
    const std::string root = ZORVIK_SOURCE_DIR;
    // The player record is written at each session start: keep it off the disk if we can.
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path scratch = base / ("zorvik-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "levels");
    LevelSession::Options o;
    o.levelsDir = (scratch / "levels").string();
    o.templateDirs = {root + "/levels/templates"};
    o.assetsDir = root + "/assets";
    o.dataDir = (scratch / "data").string();
    session = std::make_unique<LevelSession>(o);
    // The level comes from memory, as a content bundle's would.
    session->engine().scenes().setBundleSceneSource(
        [this](const std::string& name) -> std::optional<std::string> {
          if (name == "Fuzz") return scene;
          return std::nullopt;
        });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(kTemplateMark);
  fixture.scene.assign(input.substr(0, mark));
  engine::Engine& engine = fixture.session->engine();
  if (mark != std::string_view::npos)
    engine.templates().addTemplate("Fuzzed", std::string(input.substr(mark + kTemplateMark.size())));
  if (!fixture.session->load("Fuzz")) return 0;
  fixture.session->setTaps({{3, 6}});
  fixture.session->run(kFrames);
  return 0;
}
