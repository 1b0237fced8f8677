#pragma once
// Frame time as the game sees it. Game time is real time multiplied by the time scale;
// fixed steps are 0.02 s of game time, so a time scale of 0 stops them and 0.5 halves
// how often they come. Inside a fixed step deltaTime() reads the fixed step.
#include <cstdint>

namespace engine {

class Clock;

class Time {
 public:
  static constexpr double kDefaultFixedStep = 0.02;

  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : gameTime_; }  // game time since start
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(double dt) { fixedDeltaTime_ = dt > 0 ? dt : kDefaultFixedStep; }
  double fixedTime() const { return fixedTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  std::int64_t fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  std::int64_t utcNowMicros() const { return utcNowMicros_; }

  // A long frame (a stall, a breakpoint) counts as at most this much game time, and at
  // most this many fixed steps run in one frame, so the game never spirals.
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(double dt) { maximumDeltaTime_ = dt; }
  int maxFixedStepsPerFrame() const { return maxFixedSteps_; }

  // Driven by the engine's main loop.
  void beginFrame(Clock& clock);
  // Number of fixed steps this frame owes; consumes them from the accumulator.
  int takeFixedSteps();
  void beginFixedStep();
  void endFixedStep();
  // A single scene load starts the scene on a fresh fixed-step phase (the steps owed by
  // the frames before it are dropped), and a load between frames counts no time, as the
  // first frame counts none: a scene then plays the same whatever ran before it.
  void restartForScene() {
    accumulator_ = 0;
    fixedTime_ = gameTime_;
    if (!inFrame_) lastClock_ = -1;
  }
  void endFrame() {
    ++frameCount_;
    inFrame_ = false;
  }
  // False between frames (set-up code, tests driving the engine from outside).
  bool inFrame() const { return inFrame_; }

 private:
  double timeScale_ = 1;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double fixedDeltaTime_ = kDefaultFixedStep;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  double maximumDeltaTime_ = 1.0 / 3.0;
  int maxFixedSteps_ = 8;
  double lastClock_ = -1;
  std::int64_t frameCount_ = 0;
  std::int64_t fixedStepCount_ = 0;
  std::int64_t utcNowMicros_ = 0;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
