#pragma once
// What the last frame drew, for benchmarks and diagnostics.
namespace engine {

struct FrameStats {
  int cameras = 0;
  int meshes = 0;     // mesh draws after culling (instances included)
  int culled = 0;     // mesh draws skipped as outside the view
  int drawCalls = 0;  // GL draw calls of every pass
  int particles = 0;
  long triangles = 0;  // mesh triangles submitted (instances included)
  int interfaceBatches = 0;
};

}  // namespace engine
