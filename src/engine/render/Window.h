#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, portrait phone size by default,
// resizable, with a fullscreen toggle. The input system pumps SDL's events; the renderer
// reads the drawable size each frame, so resizes need no event of their own. The window's
// own framebuffer is single-sampled by default: the renderer multisamples in a framebuffer
// of its own where that pays, which spares a software rasteriser the multisampled visual.
#include <string>

struct SDL_Window;

namespace engine {

class Window {
 public:
  struct Options {
    std::string title = "Zorvik";
    int width = 540;
    int height = 960;
    int msaaSamples = 0;
    bool vsync = true;
    bool fullscreen = false;
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (logged) when there is no display or no suitable GL context.
  bool open(const Options& options);
  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* sdlWindow() const { return window_; }
  void makeCurrent();
  // Presents the frame; returns how long that blocked, in seconds.
  double swap();
  // Size of the GL drawable in pixels (larger than the window size on high-DPI screens).
  void drawableSize(int& width, int& height) const;
  void setFullscreen(bool fullscreen);
  // How long open() took to create the window and the GL context, in milliseconds.
  double windowMs() const { return windowMs_; }
  double contextMs() const { return contextMs_; }
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  double windowMs_ = 0, contextMs_ = 0;
};

}  // namespace engine
