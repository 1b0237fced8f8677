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
  // All three are built now, before the renderer lets the compiler go (every frame draws
  // text, so a later build would only bring the compiler back); sources that do not compile
  // stop the renderer at start.
  if (!programs_[0].build("Interface", shaders::kInterfaceVertex, shaders::kInterfaceFragment) ||
      !programs_[1].build("InterfaceGlyphs", shaders::kInterfaceVertex, shaders::kInterfaceFragment,
                          "#define GLYPHS 1\n") ||
      !programs_[2].build("InterfaceImage", shaders::kInterfaceVertex, shaders::kInterfaceFragment,
                          "#define IMAGE 1\n"))
    return false;
  for (int mode = 1; mode <= 2; ++mode) {
    programs_[mode].use();
    programs_[mode].setInt("u_texture", 0);
  }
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

namespace {

// Lists with more vertices than this draw in list order only (as does a framebuffer without
// depth): their depth steps would come close to the depth buffer's precision.
constexpr std::size_t kMaxLayeredVertices = std::size_t{1} << 20;

void applyClip(const ClipRect& clip, Vec2 screen) {
  if (clip.width <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // Clip rectangles are top-left based; GL scissors start at the bottom.
  glEnable(GL_SCISSOR_TEST);
  const float x = std::floor(clip.x), y = std::floor(screen.y - (clip.y + clip.height));
  glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(std::ceil(clip.width)),
            static_cast<GLsizei>(std::ceil(std::max(clip.height, 0.0f))));
}

// Whether the framebuffer drawn into has a depth buffer to hold the opaque shapes' order.
bool drawTargetHasDepth() {
  GLint fbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, fbo == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
  return bits >= 16;
}

void drawIndices(std::size_t first, std::size_t count, FrameStats& stats) {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
  ++stats.drawCalls;
  ++stats.interfaceBatches;
}

}  // namespace

int InterfaceDrawer::modeOf(const DrawBatch2D& b, const text::GlyphAtlas* atlas) {
  if (b.texture.kind == TextureKey::Kind::GlyphAtlas && atlas) return 1;
  if (b.texture.kind == TextureKey::Kind::Image) return 2;
  return 0;  // flat colour, also a glyph batch with no atlas to sample
}

void InterfaceDrawer::split(const DrawList2D& list, const text::GlyphAtlas* atlas) {
  runs_.clear();
  rest_.clear();
  opaqueGroups_ = 0;
  const bool layered = list.vertices.size() <= kMaxLayeredVertices && drawTargetHasDepth();
  for (std::size_t i = 0; i < list.batches.size(); ++i) {
    const DrawBatch2D& b = list.batches[i];
    if (b.indexCount == 0 || b.firstIndex + b.indexCount > list.indices.size()) continue;
    runs_.push_back({i, rest_.size(), 0});
    const auto* tri = list.indices.data() + b.firstIndex;
    const auto* end = tri + b.indexCount / 3 * 3;
    if (!layered || modeOf(b, atlas) != 0) {
      rest_.insert(rest_.end(), tri, end);
    } else {
      for (; tri != end; tri += 3) {
        const bool opaque = list.vertices[tri[0]].a == 255 && list.vertices[tri[1]].a == 255 &&
                            list.vertices[tri[2]].a == 255;
        std::vector<std::uint32_t>& to = opaque ? opaqueGroup(b.clip) : rest_;
        to.insert(to.end(), tri, tri + 3);
      }
    }
    runs_.back().restCount = rest_.size() - runs_.back().restFirst;
  }
}

std::vector<std::uint32_t>& InterfaceDrawer::opaqueGroup(const ClipRect& clip) {
  for (std::size_t i = 0; i < opaqueGroups_; ++i)
    if (opaque_[i].clip == clip) return opaque_[i].indices;
  if (opaqueGroups_ == opaque_.size()) opaque_.emplace_back();
  OpaqueGroup& group = opaque_[opaqueGroups_++];
  group.clip = clip;
  group.indices.clear();
  return group.indices;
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
  if (!frameSet_[mode]) {
    p.set("u_screen", screen);
    p.set("u_depthStep", depthStep_);
    frameSet_[mode] = true;
  }
}

void InterfaceDrawer::draw(const DrawList2D& list, Vec2 screen, GpuTextures& gpu, TextureCache& textures,
                           text::GlyphAtlas* atlas, FrameStats& stats) {
  if (list.batches.empty() || list.vertices.empty()) return;
  // Opaque flat-colour triangles go first, writing depth, with the later ones nearer; the
  // rest follow in list order, blended, and skip the pixels a later opaque shape covers.
  // The picture is the list's painted in order, without shading the hidden layers (a
  // panel's shadow and frame under its inner box) or blending opaque pixels.
  split(list, atlas);
  std::size_t opaqueCount = 0;
  for (std::size_t i = 0; i < opaqueGroups_; ++i) opaqueCount += opaque_[i].indices.size();
  indices_.clear();
  indices_.reserve(opaqueCount + rest_.size());
  // Within a group the nearest (last in the list) first, so the depth test hides the rest.
  for (std::size_t i = 0; i < opaqueGroups_; ++i)
    indices_.insert(indices_.end(), opaque_[i].indices.rbegin(), opaque_[i].indices.rend());
  indices_.insert(indices_.end(), rest_.begin(), rest_.end());

  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_CULL_FACE);
  depthStep_ = 2.0f / static_cast<float>(list.vertices.size() + 2);
  for (bool& set : frameSet_) set = false;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
  if (opaqueCount > 0) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    useProgram(0, screen);
    std::size_t first = 0;
    for (std::size_t i = 0; i < opaqueGroups_; ++i) {
      const OpaqueGroup& group = opaque_[i];
      applyClip(group.clip, screen);
      drawIndices(first, group.indices.size(), stats);
      first += group.indices.size();
    }
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : runs_) {
    if (run.restCount == 0) continue;
    const DrawBatch2D& b = list.batches[run.batch];
    const int mode = modeOf(b, atlas);
    if (mode == 1) glBindTexture(GL_TEXTURE_2D, gpu.atlasPage(*atlas, b.texture.id));
    if (mode == 2) glBindTexture(GL_TEXTURE_2D, gpu.image(textures, b.texture.id));
    useProgram(mode, screen);
    applyClip(b.clip, screen);
    drawIndices(opaqueCount + run.restFirst, run.restCount, stats);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
