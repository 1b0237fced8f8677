#pragma once
// --replay: plays a level's recorded solution (its ".solution.json") in the game, so a
// player can watch the level solved and a designer can watch a solution after a change.
// The level is started as the level tool starts it (the interface scene loaded first, a new
// player's record, the recorded seed), and the taps go in through the same injector, so it
// plays as `zorvik-level verify` saw it. While it plays, the window's pointer and keys
// are kept from the game; Back (Escape) gets through and hands the level to the player.
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "zorvik/level/InputLog.h"
#include "zorvik/level/TapInjector.h"

namespace app {

class SolutionReplay {
 public:
  // The solution beside `levelFile`; nullopt (logged) when there is none or it is malformed.
  static std::optional<SolutionReplay> open(const std::string& levelFile);

  // Loads the level `scene` for the replay; false (logged) when it cannot be.
  bool start(engine::Engine& engine, const std::string& scene);
  // Before each frame: queues the taps due in it.
  void beforeFrame(engine::Engine& engine);
  // After each frame: notices the win, Back, and the end of the recorded play.
  void afterFrame(engine::Engine& engine);

  bool playing() const { return _playing; }
  bool won() const { return _wonAtFrame > 0; }
  // The frame (since the level was loaded) the winning panel opened in, 0 before.
  int wonAtFrame() const { return _wonAtFrame; }
  // The frames the recorded play lasts, with time to see the panel.
  int lastFrame() const { return _log.wonAtFrame + kAfterWin; }
  const InputLog& log() const { return _log; }

 private:
  static constexpr int kAfterWin = 120;
  explicit SolutionReplay(InputLog log) : _log(std::move(log)), _taps(engine::Vec2(540, 960)) {}
  void stop(engine::Engine& engine);

  InputLog _log;
  TapInjector _taps;
  int _frame = 0;  // frames run since the level was loaded
  int _wonAtFrame = 0;
  bool _playing = false;
};

}  // namespace app
