#pragma once
// An OpenGL 3.3 core context with no display at all (EGL on Mesa's surfaceless platform,
// software rendering is fine), for tests, CI and screenshots. Drawing goes into a
// RenderTarget; nothing is ever shown.
namespace engine {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // False (logged, with the reason) when EGL, the surfaceless platform or GL 3.3 is missing.
  bool create();
  bool isCreated() const { return context_ != nullptr; }
  void makeCurrent();

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
