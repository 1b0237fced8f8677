#pragma once
// Presses and releases recorded taps at their frames. The level session (the level tool and
// the tests) and the game's --replay both play taps through it, so a solution is pressed
// at the same points in the same frames wherever it is played.
#include <vector>

#include "engine/object/Math.h"
#include "zorvik/level/LevelSession.h"

namespace engine {
class Input;
class World;
}  // namespace engine

class TapInjector {
 public:
  // `screenSize` in pixels: a playfield tap lands at the same fraction of it on any screen.
  explicit TapInjector(engine::Vec2 screenSize) : _screenSize(screenSize) {}

  void setTaps(std::vector<LevelTap> taps) { _taps = std::move(taps); }
  const std::vector<LevelTap>& taps() const { return _taps; }
  void setScreenSize(engine::Vec2 size) { _screenSize = size; }

  // Queues the presses and releases seen in frame `frame` (counted from 1 after the load).
  // Call it before that frame runs: injected input is applied at the start of a frame.
  void inject(int frame, engine::Input& input, engine::World& world) const;
  // Where a tap lands on the screen: the playfield, or the target object as the main camera
  // sees it now.
  engine::Vec2 tapPoint(const LevelTap& tap, engine::World& world) const;
  // The last frame in which a tap does anything (0 without taps).
  int lastFrame() const { return _taps.empty() ? 0 : _taps.back().up; }

 private:
  engine::Vec2 _screenSize;
  std::vector<LevelTap> _taps;
};
