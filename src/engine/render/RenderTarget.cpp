/*
 * Holds a single-sampled framebuffer and, when more than one sample is asked for, a multisampled
 * one beside it. A successful resize comes first; drawing then goes to the multisampled one if
 * present, and resolve copies its colour into the plain one for readPixels. resize, readPixels and
 * blitTo all change the framebuffer bindings, so callers cannot count on an earlier one.
 */
#include "engine/render/RenderTarget.h"

#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  // GL ignores the name 0 here, so this works on a target that never had buffers, and zeroing the
  // names makes a second call harmless.
  const GLuint rbs[4] = {color_, depth_, msaaColor_, msaaDepth_};
  glDeleteRenderbuffers(4, rbs);
  const GLuint fbos[2] = {fbo_, msaaFbo_};
  glDeleteFramebuffers(2, fbos);
  fbo_ = color_ = depth_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
}

bool RenderTarget::resize(int width, int height, int samples) {
  // Checked before release, so a bad size leaves the current buffers and dimensions as they were.
  if (width <= 0 || height <= 0) {
    log::error("RenderTarget : \n{} x {} is not a size", width, height);
    return false;
  }
  release();
  width_ = width;
  height_ = height;
  auto makeFbo = [&](GLuint& fbo, GLuint& color, GLuint& depth, int s) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    if (s > 1)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    if (s > 1)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  bool ok = makeFbo(fbo_, color_, depth_, 1);
  // The plain set is made in both cases, because glReadPixels cannot read a multisampled
  // framebuffer; 0 or 1 samples need nothing more.
  if (ok && samples > 1) ok = makeFbo(msaaFbo_, msaaColor_, msaaDepth_, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok)
    log::error("RenderTarget : \nframebuffer of {} x {} ({} samples) is incomplete", width, height, samples);
  return ok;
}

void RenderTarget::resolve() {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // Only colour is resolved, and the two rectangles match because a multisampled blit may not
  // scale.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::readPixels(std::vector<std::uint8_t>& rgba) {
  resolve();
  rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows start at the bottom; images start at the top.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
}

void RenderTarget::blitTo(unsigned framebuffer, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
}

}  // namespace engine
