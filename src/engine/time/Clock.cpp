#include "engine/time/Clock.h"

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::secondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t RealClock::utcNowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

VirtualClock::VirtualClock(double frameSeconds, std::int64_t utcStartMicros)
    : frameSeconds_(frameSeconds), utcMicros_(utcStartMicros) {}

void VirtualClock::beginFrame() {
  // The first frame starts at 0; each later one is one frame length on, and the calendar
  // moves with it.
  if (started_) {
    now_ += frameSeconds_;
    utcMicros_ += static_cast<std::int64_t>(frameSeconds_ * 1e6);
  }
  started_ = true;
}

}  // namespace engine
