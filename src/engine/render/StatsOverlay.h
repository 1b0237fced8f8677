#pragma once
// The on-screen stats display for testers: frame time, CPU per frame, draw calls, memory
// and the last log lines, drawn over everything else. Hidden until shown (F3 or --stats);
// hidden, it costs nothing. The figures are real time, whatever clock drives the game, and
// refresh twice a second so they can be read.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameStats.h"
#include "engine/text/LaidOutText.h"
#include "engine/text/Rgba8.h"

namespace engine {

namespace text {
class TextSystem;
}
class Renderer;

class StatsOverlay final : public EngineSystem {
 public:
  // Adds itself to the renderer's interface sources (add it after the game's interface,
  // so it draws on top) and to the world's services.
  StatsOverlay(Engine& engine, Renderer& renderer, text::TextSystem* texts);
  ~StatsOverlay() override;
  StatsOverlay(const StatsOverlay&) = delete;
  StatsOverlay& operator=(const StatsOverlay&) = delete;

  void setVisible(bool visible);
  bool visible() const { return visible_; }
  void toggle() { setVisible(!visible_); }
  // Seconds between refreshes of the figures (0: every frame).
  void setRefreshSeconds(double seconds) { refreshSeconds_ = seconds; }
  // The lines shown, top to bottom.
  const std::vector<std::string>& lines() const { return lines_; }

  void endFrame(Engine& engine) override;

 private:
  struct Line {
    std::string text;
    text::Rgba8 color;
    text::LaidOutText laid;
  };
  void refresh(double wallSeconds, double cpuSeconds, int frames);
  void fill(DrawList2D& list, Vec2 screen);

  Engine& engine_;
  Renderer& renderer_;
  text::TextSystem* texts_;
  std::shared_ptr<StatsOverlay*> self_;  // what the renderer's interface source holds on to
  bool visible_ = false;
  double refreshSeconds_ = 0.5;
  std::chrono::steady_clock::time_point windowStart_;
  double windowCpu_ = 0;
  int windowFrames_ = 0;
  FrameStats lastFrame_;
  std::vector<Line> shown_;
  std::vector<std::string> lines_;
  std::size_t atlasGlyphs_ = 0;
};

}  // namespace engine
