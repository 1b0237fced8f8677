#include "engine/render/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlApi.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Shaders.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

InterfaceDrawer::~InterfaceDrawer() {
  const GLuint buffers[2] = {vbo_, ibo_};
  glDeleteBuffers(2, buffers);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool InterfaceDrawer::init() {
  // Flat colour is built now, so sources that do not compile stop the renderer at start.
  if (!programs_[0].build("Interface", shaders::kInterfaceVertex, shaders::kInterfaceFragment)) return false;
  programs_[1].prepare("InterfaceGlyphs", shaders::kInterfaceVertex, shaders::kInterfaceFragment,
                       "#define GLYPHS 1\n");
  programs_[2].prepare("InterfaceImage", shaders::kInterfaceVertex, shaders::kInterfaceFragment,
                       "#define IMAGE 1\n");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, r)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
  return true;
}

void InterfaceDrawer::useProgram(int mode, Vec2 screen) {
  if (mode != 0 && !programs_[mode].built()) {
    if (!programs_[mode].ready()) {
      mode = 0;  // logged once; the shape still shows, untextured
    } else {
      programs_[mode].use();
      programs_[mode].setInt("u_texture", 0);
    }
  }
  ShaderProgram& p = programs_[mode];
  p.use();
  if (!screenSet_[mode]) {
    p.set("u_screen", screen);
    screenSet_[mode] = true;
  }
}

void InterfaceDrawer::draw(const DrawList2D& list, Vec2 screen, GpuTextures& gpu, TextureCache& textures,
                           text::GlyphAtlas* atlas, FrameStats& stats) {
  if (list.batches.empty() || list.vertices.empty()) return;
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (bool& set : screenSet_) set = false;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawBatch2D& b : list.batches) {
    if (b.indexCount == 0 || b.firstIndex + b.indexCount > list.indices.size()) continue;
    int mode = 0;
    if (b.texture.kind == TextureKey::Kind::GlyphAtlas && atlas) {
      glBindTexture(GL_TEXTURE_2D, gpu.atlasPage(*atlas, b.texture.id));
      mode = 1;
    } else if (b.texture.kind == TextureKey::Kind::Image) {
      glBindTexture(GL_TEXTURE_2D, gpu.image(textures, b.texture.id));
      mode = 2;
    }
    useProgram(mode, screen);
    if (b.clip.width > 0) {
      // Clip rectangles are top-left based; GL scissors start at the bottom.
      glEnable(GL_SCISSOR_TEST);
      const float x = std::floor(b.clip.x), y = std::floor(screen.y - (b.clip.y + b.clip.height));
      glScissor(static_cast<GLint>(x), static_cast<GLint>(y),
                static_cast<GLsizei>(std::ceil(std::max(b.clip.width, 0.0f))),
                static_cast<GLsizei>(std::ceil(std::max(b.clip.height, 0.0f))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    ++stats.interfaceBatches;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
