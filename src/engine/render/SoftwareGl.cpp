#include "engine/render/SoftwareGl.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

void SoftwareGl::limitRasterThreads(int maxThreads) {
  // Mesa's software rasteriser may start one thread per CPU of the machine, not of the
  // CPUs this process may run on; pinned to a few cores it would oversubscribe them. Past
  // eight threads a phone-sized frame gets slower again (more setup than shading per
  // thread: 3.8 ms against 4.2 ms a frame with 15 on a 15-core machine). One CPU is left
  // to this thread, which transforms, bins and presents while they shade: on two cores one
  // rasteriser thread costs 7-11 % less CPU a frame than two at the 60 fps cap (and
  // uncapped, 2.9 against 3.6 ms in a level).
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  const int threads = std::clamp(CPU_COUNT(&set) - 1, 1, std::max(maxThreads, 1));
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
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
