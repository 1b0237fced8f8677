#pragma once
// An offscreen framebuffer (colour + depth), optionally multisampled with a resolve buffer
// for reading pixels back. Needs a current context.
#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates the buffers at this size; false (logged) when the framebuffer is incomplete.
  bool resize(int width, int height, int samples);
  int width() const { return width_; }
  int height() const { return height_; }
  // The framebuffer to draw into.
  unsigned drawFramebuffer() const { return msaaFbo_ ? msaaFbo_ : fbo_; }
  // Resolves multisampling (if any) and reads the frame as RGBA rows, top row first.
  void readPixels(std::vector<std::uint8_t>& rgba);
  // Copies the frame to another framebuffer (0: the window) of the given size.
  void blitTo(unsigned framebuffer, int width, int height);

 private:
  void release();
  void resolve();

  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
