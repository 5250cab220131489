#include "runtime/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace rt {
namespace {

bool has_extension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// The surfaceless display when Mesa offers it, else the default one.
EGLDisplay open_display() {
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (has_extension(client, "EGL_MESA_platform_surfaceless")) {
    auto get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_display) {
      // The native display must be EGL_DEFAULT_DISPLAY, a null pointer (an int on some EGLs).
      EGLDisplay d = get_display(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
      if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
  }
  EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
  return EGL_NO_DISPLAY;
}

std::string egl_error_text() {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "EGL error 0x%04x", eglGetError());
  return buffer;
}

// Marks Mesa's loaded driver as never to be unloaded. Terminating the display would otherwise unmap
// it, and the few blocks the driver keeps for the process's lifetime would then look lost to a leak
// checker, with no module to name them by.
int pin_driver(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

OffscreenContext::~OffscreenContext() {
  close();
}

bool OffscreenContext::open(std::string& error) {
  close();
  EGLDisplay display = open_display();
  if (display == EGL_NO_DISPLAY) {
    error = "offscreen rendering needs EGL (Mesa), and no EGL display could be opened";
    return false;
  }
  display_ = display;
  const EGLint config_attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                      EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count < 1) {
    error = "no EGL configuration offers OpenGL ES 3 (" + egl_error_text() + ")";
    close();
    return false;
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                       EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
  if (context == EGL_NO_CONTEXT) {
    error = "cannot create an OpenGL ES 3.0 context (" + egl_error_text() + ")";
    close();
    return false;
  }
  context_ = context;
  EGLSurface surface = EGL_NO_SURFACE;
  const bool no_surface_needed =
      has_extension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
  if (!no_surface_needed) {
    const EGLint pbuffer_attributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbuffer_attributes);
    surface_ = surface;
  }
  if (!eglMakeCurrent(display, surface, surface, context)) {
    error = "cannot make the offscreen OpenGL ES context current (" + egl_error_text() + ")";
    close();
    return false;
  }
  return true;
}

void OffscreenContext::close() {
  if (!display_) return;
  EGLDisplay display = static_cast<EGLDisplay>(display_);
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
  if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
  // Terminating the display joins the software rasteriser's threads, so none of them is still alive
  // when the process exits; the address sanitizer's leak check has crashed on such threads.
  dl_iterate_phdr(pin_driver, nullptr);
  eglTerminate(display);
  eglReleaseThread();
  display_ = context_ = surface_ = nullptr;
}

std::string OffscreenContext::renderer_name() const {
  if (!context_) return {};
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace rt
