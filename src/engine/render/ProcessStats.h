#pragma once
// Figures about this process from the kernel: CPU time used, memory resident now and at
// its peak, time since it started. For the start-up log and the stats display.
#include <cstdint>

namespace engine {

class ProcessStats {
 public:
  // CPU time of every thread of the process (the rasteriser's too), in seconds.
  static double cpuSeconds();
  // Resident memory now and the most it has been, in bytes (0 when unknown).
  static std::int64_t residentBytes();
  static std::int64_t peakResidentBytes();
  // Milliseconds since the process was started (the kernel counts in 10 ms ticks).
  static double msSinceStart();
};

}  // namespace engine
