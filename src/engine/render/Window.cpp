/*
 * Opens an SDL window with an OpenGL 3.3 core context and times both steps. open either completes
 * or undoes what it started and returns false, so a set window_ means that the video subsystem is
 * running too. The other methods check window_ and do nothing without it.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>

#include "engine/log/Log.h"
#include "engine/render/SoftwareGl.h"

namespace engine {

Window::~Window() {
  // Torn down in the reverse order of open: context, window, then SDL video.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

namespace {
double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

bool Window::open(const Options& o) {
  // Has to come before the SDL calls that can load the GL driver.
  SoftwareGl::limitRasterThreads();
  const auto start = std::chrono::steady_clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("Window : \ncannot start SDL video: {}", SDL_GetError());
    return false;
  }
  // SDL applies these attributes when it creates the window and context, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Multisampling needs at least 2 samples; 1 or less turns it off.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, o.msaaSamples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, o.msaaSamples > 1 ? o.msaaSamples : 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, flags);
  if (!window_ && o.msaaSamples > 1) {
    // Some drivers have no multisampled visuals; a plain window beats none.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
  }
  if (!window_) {
    log::error("Window : \ncannot open a {} x {} window: {}", o.width, o.height, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Covers SDL's start and, where it was needed, the second attempt without multisampling.
  windowMs_ = msSince(start);
  const auto contextStart = std::chrono::steady_clock::now();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    log::error("Window : \nno OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(window_);
    // Cleared so that the destructor does not destroy the window and quit the subsystem a second
    // time.
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // The interval applies to the current context, so this follows SDL_GL_MakeCurrent. -1 asks for
  // adaptive vsync, which lets a late frame through at once; where it is unsupported, plain vsync
  // takes its place.
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  fullscreen_ = o.fullscreen;
  contextMs_ = msSince(contextStart);
  return true;
}

void Window::makeCurrent() {
  if (window_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// Returns the seconds spent in the swap, which can include the wait for vsync, or 0 without a
// window.
double Window::swap() {
  if (!window_) return 0;
  const auto start = std::chrono::steady_clock::now();
  SDL_GL_SwapWindow(window_);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Gives pixels, which can outnumber the window's own units on a high-DPI display; 0 x 0 without a
// window.
void Window::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::setFullscreen(bool fullscreen) {
  if (!window_ || fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::error("Window : \ncannot switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
    return;
  }
  // Recorded only once SDL has switched, so after a failure the same request is tried again.
  fullscreen_ = fullscreen;
}

}  // namespace engine
