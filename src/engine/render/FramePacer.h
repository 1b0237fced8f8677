#pragma once
// Keeps a window at its frame-rate cap. When presenting a frame already blocks until the
// display wants the next one (vertical sync), the display paces the loop and this never
// waits on top of it; otherwise it sleeps until the next frame is due. A frame that ran
// late starts the schedule afresh instead of rushing to catch up.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // `displayMaySync`: vertical sync was asked for and the renderer is a GPU. (A software
  // rasteriser blocks in the present while it finishes drawing, which is no sync.)
  explicit FramePacer(double framesPerSecond = 60, bool displayMaySync = false);

  // After a frame was presented; `presentSeconds` is how long presenting it blocked.
  void frameDone(double presentSeconds);
  // True once presenting has been seen to block for most of a frame.
  bool displayPaces() const { return displayPaces_; }

 private:
  Clock::duration period_;
  Clock::time_point next_;
  bool started_ = false;
  double blockedAverage_ = 0;  // seconds, smoothed over the last frames
  bool displayPaces_ = false;
  bool displayMaySync_ = false;
};

}  // namespace engine
