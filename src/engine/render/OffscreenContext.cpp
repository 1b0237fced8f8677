/*
 * Brings up an EGL context without a window or surface, then binds it to the calling thread.
 * create() goes from the client extension check to the display, the API, a config and the context,
 * and logs and returns false at the first step that fails. The display and context are stored as
 * soon as they exist, so the destructor can clean up after a partial start as well.
 */
#include "engine/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/SoftwareGl.h"

namespace engine {

namespace {
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t n = std::strlen(name);
  // Accepts whole names only, since one extension name can begin another. Looking for "EGL_a" in
  // "EGL_ab EGL_a", the first match is followed by 'b' and rejected; the search resumes one
  // character on and finds the second.
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}
}  // namespace

OffscreenContext::~OffscreenContext() {
  if (display_) {
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // No eglTerminate: the display is shared by every context of the process.
  }
}

bool OffscreenContext::create() {
  SoftwareGl::limitRasterThreads();
  // Asking with EGL_NO_DISPLAY yields the client extensions, which can be read before a display
  // exists.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    log::error("OffscreenContext : \nEGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    return false;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    log::error("OffscreenContext : \neglGetPlatformDisplayEXT is missing");
    return false;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    log::error("OffscreenContext : \ncannot initialise the surfaceless EGL display (error 0x{:x})",
               eglGetError());
    return false;
  }
  display_ = display;
  // EGL keeps the bound API per thread and starts with OpenGL ES, so desktop OpenGL has to be
  // chosen before eglCreateContext.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    log::error("OffscreenContext : \nEGL cannot bind desktop OpenGL");
    return false;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &count);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  // If no config matched, the context is requested without one; nothing is drawn to an EGL surface
  // here.
  EGLContext context =
      eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    log::error("OffscreenContext : \nno OpenGL 3.3 core context (EGL error 0x{:x})", eglGetError());
    return false;
  }
  context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    log::error("OffscreenContext : \ncannot make the context current without a surface (EGL error 0x{:x})",
               eglGetError());
    return false;
  }
  return true;
}

void OffscreenContext::makeCurrent() {
  if (context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

}  // namespace engine
