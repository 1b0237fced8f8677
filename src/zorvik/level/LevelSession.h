#pragma once
// One level played without a window on the virtual clock (60 frames a second): the engine
// (installModules) with physics, the interface and injected input, the game installed, a new player's record,
// and the level scene loaded by name. Taps are given as frame numbers, so a run replays exactly. Used by the
// level tool, its tests and the benchmark. Only one session may exist at a time: the level's controller and
// the game manager are reached through process-wide statics.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "zorvik/level/LevelRandom.h"

class Level_Controller;
class End_Point;
class TapInjector;

namespace engine {
class Input;
class PhysicsWorld;
class Renderer;
class RenderRegistry;
namespace ui {
class InputUiSource;
}
}  // namespace engine

struct LevelTap {
  LevelTap() = default;
  LevelTap(int down_, int up_, std::string target_ = {}) : down(down_), up(up_), target(std::move(target_)) {}

  int down = 0;        // frame in which the press is seen
  int up = 0;          // frame in which the release is seen (after down)
  std::string target;  // path of the object tapped (a blower), "" for the playfield
  bool operator==(const LevelTap&) const = default;
};

class LevelSession {
 public:
  struct Options {
    std::string levelsDir;                  // where "<level>.json" lives
    std::vector<std::string> templateDirs;  // searched in order
    std::string assetsDir;                  // the streaming assets (the manager's template)
    std::string dataDir;                    // a scratch folder for the player record
    bool render = false;                    // draw offscreen (for screenshots)
    // The interface scene of the assets folder over the level, as in the game: the HUD and
    // the level's end panels, with the texts of `language`.
    bool interfaceScene = true;
    std::string language = "English";
    bool sound = false;  // the silent sound output (sources are made and counted)
    int width = 540;
    int height = 960;
    // Every load's random draws start from it.
    std::uint32_t seed = LevelRandom::kDefaultSeed;
  };

  explicit LevelSession(Options options);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // Loads the level scene; false when it cannot be loaded. `errors` counts the faults the
  // load logged (unknown types, fields, paths, templates).
  bool load(const std::string& levelName);
  // The seed the next loads start their random draws from.
  void setSeed(std::uint32_t seed) { _options.seed = seed; }
  int loadErrors() const { return _loadErrors; }

  // The taps of the level just loaded (a load clears them).
  void setTaps(std::vector<LevelTap> taps);
  // Runs one frame, injecting the taps due in it; frame() counts frames run since load.
  void step();
  void run(int frames);
  int frame() const { return _frame; }

  engine::Engine& engine() { return *_engine; }
  engine::Input& input() { return *_input; }
  engine::Renderer* renderer() { return _renderer; }
  Level_Controller* controller() const;
  // The winning panel shows the level won (false without the interface scene).
  bool won() const;
  // The active bowl's name under "Group/Bowls" ("Bowl_2"), "" when there is none.
  std::string activeBowlName() const;
  // Where a tap lands on the screen: the playfield, or the target object as the main camera
  // sees it now.
  engine::Vec2 tapPoint(const LevelTap& tap) const;

 private:
  static constexpr const char* kInterfaceScene = "GameCanvas";
  // Loaded once per session: it outlives the level loads, as in the game.
  bool _interfaceLoaded = false;

  Options _options;
  std::unique_ptr<engine::Engine> _engine;
  engine::Input* _input = nullptr;
  engine::PhysicsWorld* _physics = nullptr;
  engine::Renderer* _renderer = nullptr;
  std::unique_ptr<TapInjector> _taps;
  int _frame = 0;
  int _loadErrors = 0;
};
