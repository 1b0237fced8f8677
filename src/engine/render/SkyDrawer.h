#pragma once
// Draws the sky material behind everything: a dome with the gradient and the sun's glow per
// vertex, and the sun's disc per pixel on a small quad. Drawn after the opaque meshes, on
// the far plane, so only pixels they left uncovered are shaded. Needs a current context.
#include "engine/object/Math.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Material;

class SkyDrawer {
 public:
  SkyDrawer() = default;
  ~SkyDrawer();
  SkyDrawer(const SkyDrawer&) = delete;
  SkyDrawer& operator=(const SkyDrawer&) = delete;

  bool init();
  // `sunDir` points towards the sun. Returns the draw calls made.
  int draw(const Material& sky, const Mat4& view, const Mat4& proj, Vec3 sunDir);

 private:
  ShaderProgram dome_, sun_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, sunVao_ = 0;
  int indexCount_ = 0;
};

}  // namespace engine
