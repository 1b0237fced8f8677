#pragma once
// Where a frame's time comes from. Play uses the real clock; tests, bots and --headless
// use the virtual clock, on which every frame lasts exactly the same and UTC "now" is
// whatever the test says, so runs repeat exactly.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started; only differences are used.
  virtual double secondsSinceStart() = 0;
  // Microseconds since 1970-01-01 UTC.
  virtual std::int64_t utcNowMicros() = 0;
  // Called once per frame, before the frame reads the clock.
  virtual void beginFrame() {}
};

class RealClock final : public Clock {
 public:
  RealClock();
  double secondsSinceStart() override;
  std::int64_t utcNowMicros() override;

 private:
  std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double frameSeconds = 1.0 / 60.0,
                        std::int64_t utcStartMicros = 1767225600LL * 1000000);  // 2026-01-01
  double secondsSinceStart() override { return now_; }
  std::int64_t utcNowMicros() override { return utcMicros_; }
  void beginFrame() override;

  double frameSeconds() const { return frameSeconds_; }
  void setFrameSeconds(double s) { frameSeconds_ = s; }
  // Moves the calendar without moving frame time (a test jumping 15 minutes ahead).
  void setUtcNowMicros(std::int64_t micros) { utcMicros_ = micros; }
  void advanceUtcSeconds(double seconds) { utcMicros_ += static_cast<std::int64_t>(seconds * 1e6); }

 private:
  double frameSeconds_;
  double now_ = 0;
  std::int64_t utcMicros_;
  bool started_ = false;
};

}  // namespace engine
