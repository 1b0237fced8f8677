#pragma once
// What the renderer does differently on a software rasteriser (Mesa's llvmpipe, softpipe),
// where every shaded pixel costs CPU time: no multisampling unless asked for, and as many
// rasteriser threads as the process may really use.
#include <string>

namespace engine {

class SoftwareGl {
 public:
  // Sets LP_NUM_THREADS (unless the user set it) to the CPUs this process may run on, at
  // most `maxThreads`. Must run before the GL driver is loaded: Mesa reads it once.
  static void limitRasterThreads(int maxThreads = 8);
  // True for a GL_RENDERER string of a rasteriser that runs on the CPU.
  static bool isSoftware(const std::string& rendererName);
  // Anti-aliasing samples to draw with: `requested` when it is 0 or more (a setting), else
  // none on a software rasteriser and 4 on a GPU.
  static int samplesFor(const std::string& rendererName, int requested);
};

}  // namespace engine
