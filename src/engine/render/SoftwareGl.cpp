#include "engine/render/SoftwareGl.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

void SoftwareGl::limitRasterThreads(int maxThreads) {
  // Mesa's software rasteriser may start one thread per CPU of the machine, not of the
  // CPUs this process may run on; pinned to a few cores it would oversubscribe them. Past
  // eight threads a phone-sized frame gets slower again (more setup than shading per
  // thread: 3.8 ms against 4.2 ms a frame with 15 on a 15-core machine).
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  const int cpus = std::min(CPU_COUNT(&set), maxThreads);
  if (cpus > 0) setenv("LP_NUM_THREADS", std::to_string(cpus).c_str(), 0);
}

bool SoftwareGl::isSoftware(const std::string& rendererName) {
  for (const char* name : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
    if (rendererName.find(name) != std::string::npos) return true;
  return false;
}

int SoftwareGl::samplesFor(const std::string& rendererName, int requested) {
  if (requested >= 0) return requested > 1 ? requested : 0;
  return isSoftware(rendererName) ? 0 : 4;
}

}  // namespace engine
