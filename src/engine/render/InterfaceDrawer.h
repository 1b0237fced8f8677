#pragma once
// Draws the interface's DrawList2D last, over every camera: pixel space (origin top-left),
// alpha blended in list order, each batch with its texture (glyph atlas page, image or
// none) and clip rectangle. Opaque flat shapes are drawn first through the depth buffer
// (cleared for it), so hidden layers cost no shading. Needs a current context.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/FrameStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class GpuTextures;
class TextureCache;
namespace text {
class GlyphAtlas;
}

class InterfaceDrawer {
 public:
  InterfaceDrawer() = default;
  ~InterfaceDrawer();
  InterfaceDrawer(const InterfaceDrawer&) = delete;
  InterfaceDrawer& operator=(const InterfaceDrawer&) = delete;

  bool init();
  // `atlas` may be null (atlas batches then draw as flat colour).
  void draw(const DrawList2D& list, Vec2 screen, GpuTextures& gpu, TextureCache& textures,
            text::GlyphAtlas* atlas, FrameStats& stats);

 private:
  // Uses the program of a batch's texture mode (0 flat colour, 1 glyph coverage, 2 RGBA
  // image) with this frame's screen size; the flat one when a textured one does not build.
  void useProgram(int mode, Vec2 screen);

  static int modeOf(const DrawBatch2D& b, const text::GlyphAtlas* atlas);
  // Sorts the list's triangles into opaque_ (opaque flat colour, by clip rectangle) and
  // rest_ (everything else, in list order, one run per batch).
  void split(const DrawList2D& list, const text::GlyphAtlas* atlas);
  std::vector<std::uint32_t>& opaqueGroup(const ClipRect& clip);

  struct Run {
    std::size_t batch;
    std::size_t restFirst, restCount;
  };
  struct OpaqueGroup {
    ClipRect clip;
    std::vector<std::uint32_t> indices;
  };
  ShaderProgram programs_[3];
  bool frameSet_[3] = {false, false, false};
  float depthStep_ = 0;
  std::vector<Run> runs_;
  std::vector<OpaqueGroup> opaque_;  // the first opaqueGroups_ are this frame's; kept for their capacity
  std::size_t opaqueGroups_ = 0;
  std::vector<std::uint32_t> rest_, indices_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine
