/*
 * Connects the world's render services to a GL context and drives each frame. render matches the
 * size to the window, has the scene drawer paint the cameras and the interface drawer paint on
 * top, then serves queued screenshots and swaps, or sets a fence when there is no window. endFrame
 * comes after render, since it paces with the time that swap returned. The screen size lives in
 * the registry, where cameras, target and interface read the same value.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePacer.h"
#include "engine/render/GlApi.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ProcessStats.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SoftwareGl.h"
#include "engine/render/Window.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/PngWriter.h"
#include "engine/text/TextSystem.h"

namespace engine {

namespace {
// Opaque triangles between flushes on a software rasteriser: big enough that each flush
// hands its threads real work, small enough that they start early in the frame.
constexpr long kSoftwareFlushTriangles = 1500;
// The frame-rate cap of a window.
constexpr double kFramesPerSecond = 60;
}  // namespace

// The services are provided before the GPU is tried, so components find them even when start-up
// fails and the mode drops to None. The size is held to at least 1 x 1, which keeps later aspect
// ratios finite.
Renderer::Renderer(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), mode_(options_.mode) {
  materials_ = std::make_unique<MaterialLibrary>(&textures_, engine.paths().streamingAssetsPath);
  registry_.screenSize = Vec2(std::max(options_.width, 1), std::max(options_.height, 1));
  World& world = engine.world();
  world.provide<Renderer>(this);
  world.provide<RenderRegistry>(&registry_);
  world.provide<RenderSettings>(&settings_);
  world.provide<MaterialLibrary>(materials_.get());
  world.provide<MeshLibrary>(&meshes_);
  world.provide<TextureCache>(&textures_);
  if (mode_ != Mode::None && !startGpu()) {
    log::error("Renderer : \nno {} rendering; continuing without drawing",
               options_.mode == Mode::Window ? "window" : "offscreen");
    // The drawers and the target own GL objects, so they go before the window or context they were
    // made in.
    scene_.reset();
    interface_.reset();
    target_.reset();
    window_.reset();
    offscreen_.reset();
    mode_ = Mode::None;
  }
}

Renderer::~Renderer() {
  // The engine destroys the world before its systems, so the services need no withdrawal.
  if (window_) window_->makeCurrent();
  if (offscreen_) offscreen_->makeCurrent();
  // Deleting the fence and the GL objects below needs their context current, hence the calls above
  // and the context going last.
  if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
  interface_.reset();
  scene_.reset();
  target_.reset();
  window_.reset();
  offscreen_.reset();
}

bool Renderer::startGpu() {
  using Steady = std::chrono::steady_clock;
  const auto ms = [](Steady::time_point from) {
    return std::chrono::duration<double, std::milli>(Steady::now() - from).count();
  };
  SettingsStore& settings = engine_.settings();
  // A stored setting replaces the option, offscreen as well as in a window; -1 stands for
  // automatic.
  const int requested =
      settings.hasKey(kAntiAliasingKey) ? settings.getInt(kAntiAliasingKey, -1) : options_.msaaSamples;
  const auto contextStart = Steady::now();
  if (mode_ == Mode::Window) {
    window_ = std::make_unique<Window>();
    Window::Options w;
    w.title = options_.title;
    w.width = options_.width;
    w.height = options_.height;
    w.vsync = options_.vsync;
    w.fullscreen = options_.fullscreen;
    if (!window_->open(w)) return false;
    int dw = 0, dh = 0;
    window_->drawableSize(dw, dh);
    // The drawable may differ in pixels from the size asked for, for example on a high-density
    // display, and the target below must match the real one.
    if (dw > 0 && dh > 0) registry_.screenSize = Vec2(dw, dh);
  } else {
    offscreen_ = std::make_unique<OffscreenContext>();
    if (!offscreen_->create()) return false;
  }
  const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString can return null, which a std::string must not be built from.
  gpuName_ = gpu ? gpu : "";
  const bool software = SoftwareGl::isSoftware(gpuName_);
  // Offscreen, automatic turns into no multisampling: max(-1, 0) is 0.
  samples_ = mode_ == Mode::Window ? SoftwareGl::samplesFor(gpuName_, requested) : std::max(requested, 0);
  // Offscreen frames go into a framebuffer of their own; a window needs one only to
  // multisample, resolved into the window's single-sampled one at the end of the frame.
  if (mode_ == Mode::Offscreen || samples_ > 1) {
    target_ = std::make_unique<RenderTarget>();
    if (!target_->resize(static_cast<int>(registry_.screenSize.x), static_cast<int>(registry_.screenSize.y),
                         samples_)) {
      // An offscreen renderer has nowhere else to draw, so this is fatal there; a window can still
      // draw straight into its own framebuffer.
      if (mode_ == Mode::Offscreen) return false;
      log::warn("Renderer : \nno {}x anti-aliasing here; drawing without", samples_);
      target_.reset();
      samples_ = 0;
    }
  }
  const double contextMs = ms(contextStart);
  log::info("Renderer : \n{} {} x {}, {}, {}", mode_ == Mode::Window ? "window" : "offscreen",
            registry_.screenSize.x, registry_.screenSize.y, gpuName_,
            samples_ > 1 ? std::to_string(samples_) + "x anti-aliasing" : std::string("no anti-aliasing"));
  const auto shadersStart = Steady::now();
  scene_ = std::make_unique<SceneDrawer>();
  if (software) scene_->setFlushAfterTriangles(kSoftwareFlushTriangles);
  scene_->setMeshLibrary(&meshes_);
  interface_ = std::make_unique<InterfaceDrawer>();
  const bool built = scene_->init() && interface_->init();
  // Has to follow both init calls, which build their shaders while the compiler is still loaded.
  ShaderProgram::releaseCompiler();
  startupTimes_ = window_ ? fmt::format("window {:.0f} ms, GL context {:.0f} ms", window_->windowMs(),
                                        window_->contextMs())
                          : fmt::format("GL context {:.0f} ms", contextMs);
  startupTimes_ += fmt::format(", shaders {:.0f} ms", ms(shadersStart));
  readyMs_ = ProcessStats::msSinceStart();
  return built;
}

void Renderer::makeCurrent() {
  if (window_) window_->makeCurrent();
  if (offscreen_) offscreen_->makeCurrent();
}

SDL_Window* Renderer::sdlWindow() const { return window_ ? window_->sdlWindow() : nullptr; }

void Renderer::setFullscreen(bool fullscreen) {
  if (window_) window_->setFullscreen(fullscreen);
}

bool Renderer::fullscreen() const { return window_ && window_->fullscreen(); }

void Renderer::setScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::error("Renderer : \n{} x {} is not a screen size", width, height);
    return;
  }
  // render calls this every frame in a window, so an unchanged size must not rebuild the target.
  if (registry_.screenSize == Vec2(width, height)) return;
  registry_.screenSize = Vec2(width, height);
  if (target_) {
    makeCurrent();
    target_->resize(width, height, samples_);
  }
}

int Renderer::addInterfaceSource(InterfaceSource source) {
  // Sources fill the list in the order they were added. Ids count up from 1 and are not reused, so
  // a stale id removes nothing.
  sources_.emplace_back(nextSourceId_, std::move(source));
  return nextSourceId_++;
}

void Renderer::removeInterfaceSource(int id) {
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [id](const auto& s) { return s.first == id; }),
      sources_.end());
}

void Renderer::render(Engine& /*engine*/) {
  stats_ = {};
  if (mode_ == Mode::None) return;
  const double renderStartMs = firstFrameLogged_ ? 0 : ProcessStats::msSinceStart();
  makeCurrent();
  if (window_) {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    // An empty drawable keeps the last size; passing it on would log an error each frame.
    if (w > 0 && h > 0) setScreenSize(w, h);
  }
  drawFrame();
  if (window_) {
    // Read before the swap, because the back buffer's content is undefined afterwards.
    if (!pendingShots_.empty()) {
      std::vector<std::uint8_t> rgba;
      int w = 0, h = 0;
      if (readPixels(rgba, w, h))
        for (const auto& path : pendingShots_) PngWriter::write(path, w, h, 4, rgba.data());
      pendingShots_.clear();
    }
    if (target_) target_->blitTo(0, target_->width(), target_->height());
    lastPresentSeconds_ = window_->swap();
  } else {
    // Nothing paces offscreen frames. A software rasteriser keeps every frame submitted
    // but not yet drawn, so at most one may wait behind the one being drawn.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The fence must reach the GPU now: the next frame waits on it without a flush of its own, and
    // an unsubmitted fence might never signal.
    glFlush();
    if (frameFence_) {
      // Waits for the previous frame's fence, not this one: frame 3 waits until frame 2 is done,
      // then leaves its own fence for frame 4.
      glClientWaitSync(static_cast<GLsync>(frameFence_), 0, GLuint64(-1));
      glDeleteSync(static_cast<GLsync>(frameFence_));
    }
    frameFence_ = fence;
  }
  if (!firstFrameLogged_) logFirstFrame(renderStartMs);
}

void Renderer::endFrame(Engine& /*engine*/) {
  if (!window_) return;
  // Made on first use, when the GPU name is known; vertical sync is not counted on with a software
  // rasteriser.
  if (!pacer_)
    pacer_ =
        std::make_unique<FramePacer>(kFramesPerSecond, options_.vsync && !SoftwareGl::isSoftware(gpuName_));
  pacer_->frameDone(lastPresentSeconds_);
}

// Splits the start-up time at two marks. With the GPU ready at 400 ms, render entered at 900 and
// now at 950, it reports 500 ms for scenes and the rest and 50 ms for the first frame.
void Renderer::logFirstFrame(double renderStartMs) {
  firstFrameLogged_ = true;
  const double now = ProcessStats::msSinceStart();
  log::info(
      "Renderer : \nfirst frame {} {:.0f} ms after start ({}, scenes and the rest {:.0f} ms, first "
      "frame {:.0f} ms); {:.1f} MB resident",
      window_ ? "shown" : "drawn", now, startupTimes_, renderStartMs - readyMs_, now - renderStartMs,
      static_cast<double>(ProcessStats::peakResidentBytes()) / (1024.0 * 1024.0));
}

void Renderer::drawFrame() {
  const Vec2 screen = registry_.screenSize;
  glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->drawFramebuffer() : 0);
  scene_->beginFrame(engine_.time().frameCount(), textures_);

  std::vector<Camera*> cameras;
  for (Camera* c : registry_.cameras)
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // Lower depth draws first and higher ones paint over it; the stable sort keeps cameras of equal
  // depth in registry order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty() || cameras.front()->viewportRect != Vec4(0, 0, 1, 1) ||
      cameras.front()->clearFlags == Camera::ClearFlags::DepthOnly ||
      cameras.front()->clearFlags == Camera::ClearFlags::Nothing) {
    // Nothing else clears the whole surface this frame.
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) scene_->draw(*c, screen, registry_, settings_, textures_, stats_);

  interfaceList_.clear();
  for (auto& [id, source] : sources_) source(interfaceList_, screen);
  // A text system set by hand wins over the world's service; with neither, the interface is drawn
  // without an atlas.
  text::TextSystem* ts = textSystem_ ? textSystem_ : engine_.world().service<text::TextSystem>();
  interface_->draw(interfaceList_, screen, scene_->gpuTextures(), textures_, ts ? &ts->atlas() : nullptr,
                   stats_);
}

bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (mode_ == Mode::None) return false;
  width = static_cast<int>(registry_.screenSize.x);
  height = static_cast<int>(registry_.screenSize.y);
  // A multisampled window also has a target and is read through it, so the back buffer path below
  // serves only a window without one.
  if (target_) {
    makeCurrent();
    target_->readPixels(rgba);
    return true;
  }
  // Window: the back buffer of the frame being finished.
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  return true;
}

bool Renderer::screenshot(const std::string& path) {
  if (mode_ == Mode::None) {
    log::error("Renderer : \nno screenshot {}: nothing is drawn in this mode", path);
    return false;
  }
  // True here means queued, not written: render writes the file just before its swap.
  if (window_) {
    pendingShots_.push_back(path);
    return true;
  }
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!readPixels(rgba, w, h)) return false;
  return PngWriter::write(path, w, h, 4, rgba.data());
}

void Renderer::finish() {
  if (mode_ != Mode::None) glFinish();
}

}  // namespace engine
