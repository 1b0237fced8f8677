/*
 * Sleeps after each present until the next frame is due, unless measured blocking shows that the
 * display already sets the pace.
 */
#include "engine/render/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond, bool displayMaySync)
    : period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      displayMaySync_(displayMaySync) {}

void FramePacer::frameDone(double presentSeconds) {
  const double period = std::chrono::duration<double>(period_).count();
  // Each present weighs a tenth: starting from 0, presents that block for a full period pass the
  // 0.6 threshold on the ninth frame.
  blockedAverage_ += (presentSeconds - blockedAverage_) * 0.1;
  // With hysteresis, so a few slow presents do not flip it back and forth.
  if (displayMaySync_ && !displayPaces_ && blockedAverage_ > 0.6 * period) displayPaces_ = true;
  if (displayPaces_ && blockedAverage_ < 0.3 * period) displayPaces_ = false;
  const Clock::time_point now = Clock::now();
  if (!started_ || displayPaces_ || now >= next_ + period_) {
    started_ = true;
    next_ = now + period_;
    return;
  }
  std::this_thread::sleep_until(next_);
  next_ += period_;
}

}  // namespace engine
