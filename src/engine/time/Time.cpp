/*
 * Advances frame time from a clock and doles out scaled time as whole fixed steps. beginFrame
 * feeds the accumulator that takeFixedSteps then drains.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/time/Clock.h"

namespace engine {

void Time::beginFrame(Clock& clock) {
  clock.beginFrame();
  inFrame_ = true;
  const double now = clock.secondsSinceStart();
  // A negative lastClock_ means there is no earlier frame, so the delta is 0; a clock that runs
  // backwards also gives 0.
  const double elapsed = lastClock_ < 0 ? 0 : std::max(0.0, now - lastClock_);
  lastClock_ = now;
  realtime_ = now;
  utcNowMicros_ = clock.utcNowMicros();
  unscaledDeltaTime_ = std::min(elapsed, maximumDeltaTime_);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  gameTime_ += deltaTime_;
  accumulator_ += deltaTime_;
}

int Time::takeFixedSteps() {
  // A tiny epsilon keeps 0.02 + 0.02 + ... from missing a step to rounding.
  const double epsilon = 1e-9;
  int steps = 0;
  while (accumulator_ + epsilon >= fixedDeltaTime_ && steps < maxFixedSteps_) {
    accumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  // At the step limit, backlog beyond one step is dropped so slow frames cannot pile up: with a
  // step of 0.02, a remaining 0.1 becomes 0.02.
  if (steps == maxFixedSteps_) accumulator_ = std::min(accumulator_, fixedDeltaTime_);
  return steps;
}

void Time::beginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += fixedDeltaTime_;
  ++fixedStepCount_;
}

void Time::endFixedStep() { inFixedStep_ = false; }

}  // namespace engine
