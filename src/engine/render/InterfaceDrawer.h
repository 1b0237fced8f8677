#pragma once
// Draws the interface's DrawList2D last, over every camera: pixel space (origin top-left),
// alpha blended, no depth, each batch with its texture (glyph atlas page, image or none)
// and clip rectangle. Needs a current context.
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

  ShaderProgram programs_[3];
  bool screenSet_[3] = {false, false, false};
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine
