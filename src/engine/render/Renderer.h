#pragma once
// The rendering backend. Three modes:
//   Window     an SDL window with an OpenGL 3.3 core context (play);
//   Offscreen  an EGL context with no display, drawing into a framebuffer (tests, CI,
//              screenshots);
//   None       nothing is drawn (--headless): components still exist and update.
// Each frame (the render hook, after late update) it draws every enabled camera in depth
// order, then the interface draw list on top. It provides itself and the render services
// (registry, settings, materials, meshes, textures) to the world; add it before scenes load
// so their components find them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameStats.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureCache.h"

struct SDL_Window;

namespace engine {

namespace text {
class TextSystem;
}
class InterfaceDrawer;
class FramePacer;
class OffscreenContext;
class RenderTarget;
class SceneDrawer;
class Window;

class Renderer : public EngineSystem {
 public:
  enum class Mode { Window, Offscreen, None };
  // Settings key (int): anti-aliasing samples in a window, 0 for none, absent for automatic.
  static constexpr const char* kAntiAliasingKey = "antiAliasing";
  struct Options {
    Mode mode = Mode::Window;
    int width = 540;
    int height = 960;
    std::string title = "Zorvik";
    // Anti-aliasing samples; -1: 4 in a window on a GPU, none on a software rasteriser
    // (the frame would cost several times as much), none offscreen. The setting
    // kAntiAliasingKey overrides it in a window.
    int msaaSamples = -1;
    bool vsync = true;
    bool fullscreen = false;
  };
  // Fills the interface draw list for this frame (the interface layer registers one).
  using InterfaceSource = std::function<void(DrawList2D& list, Vec2 screenSize)>;

  Renderer(Engine& engine, Options options);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The mode in effect: None when the requested window or context could not be created.
  Mode mode() const { return mode_; }
  bool drawing() const { return mode_ != Mode::None; }

  void render(Engine& engine) override;
  // In a window: waits until the next frame is due (60 a second), unless the display's
  // vertical sync already paced this one.
  void endFrame(Engine& engine) override;

  RenderRegistry& registry() { return registry_; }
  RenderSettings& settings() { return settings_; }
  MaterialLibrary& materials() { return *materials_; }
  MeshLibrary& meshes() { return meshes_; }
  TextureCache& textures() { return textures_; }
  const FrameStats& stats() const { return stats_; }

  // The window (Window mode), for the input layer and the app; nullptr otherwise.
  SDL_Window* sdlWindow() const;
  void setFullscreen(bool fullscreen);
  bool fullscreen() const;
  // Tells the renderer the surface size in pixels (window resizes; offscreen target size).
  void setScreenSize(int width, int height);
  Vec2 screenSize() const { return registry_.screenSize; }

  int addInterfaceSource(InterfaceSource source);
  void removeInterfaceSource(int id);
  // The text system whose atlas pages interface batches sample (else the world's service).
  void setTextSystem(text::TextSystem* textSystem) { textSystem_ = textSystem; }

  // The last drawn frame as RGBA rows, top row first. Offscreen: any time after a frame;
  // Window: only from inside the frame (use screenshot()).
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
  // Writes the frame as PNG: at once offscreen, at the end of the next frame in a window.
  bool screenshot(const std::string& path);
  // Waits until the GPU has finished the frame (benchmarks).
  void finish();
  // Anti-aliasing samples in use (0: none) and the GL renderer's name.
  int samples() const { return samples_; }
  const std::string& gpuName() const { return gpuName_; }

 private:
  bool startGpu();
  void makeCurrent();
  void drawFrame();
  void logFirstFrame(double renderStartMs);

  Engine& engine_;
  Options options_;
  Mode mode_;
  RenderRegistry registry_;
  RenderSettings settings_;
  TextureCache textures_;
  std::unique_ptr<MaterialLibrary> materials_;
  MeshLibrary meshes_;
  FrameStats stats_;
  // GPU state, destroyed before the context that owns it.
  std::unique_ptr<Window> window_;
  std::unique_ptr<FramePacer> pacer_;
  double lastPresentSeconds_ = 0;
  std::unique_ptr<OffscreenContext> offscreen_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<SceneDrawer> scene_;
  std::unique_ptr<InterfaceDrawer> interface_;
  std::vector<std::pair<int, InterfaceSource>> sources_;
  int nextSourceId_ = 1;
  DrawList2D interfaceList_;
  text::TextSystem* textSystem_ = nullptr;
  std::vector<std::string> pendingShots_;
  int samples_ = 0;
  std::string gpuName_;
  std::string startupTimes_;    // window, context and shader phases, logged with the first frame
  void* frameFence_ = nullptr;  // GLsync of the last offscreen frame
  double readyMs_ = 0;          // since the process started, when the GPU state was built
  bool firstFrameLogged_ = false;
};

}  // namespace engine
