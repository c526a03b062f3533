// Linux: an EGL context on Mesa's surfaceless platform, so no X server or window is needed. We
// render only into framebuffers of our own, so the context has no default surface at all.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

#include "tools/fxhost/gl_context_native.h"

namespace fxhost::detail {
namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// eglGetError clears the code as it reads it, so this has to run once, straight after the failed
// call and before another EGL call replaces the code.
std::string eglErrorText(const char* what) {
  char code[16];
  snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

// Owns both the display connection and the context, and ends both when destroyed.
class EglContext : public GLContext {
 public:
  EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
  ~EglContext() override {
    // A context that is still current is only marked for deletion, so it is released from the
    // thread first. The display goes last because the context belongs to it.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
  }
  std::string description() const override { return describeCurrentContext(); }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

}  // namespace

std::unique_ptr<GLContext> createNativeContext(std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  // An extension function, so it is looked up at run time; null means this EGL lacks it.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return fail("EGL has no eglGetPlatformDisplayEXT");
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return fail(eglErrorText("surfaceless EGL display"));
  if (!eglInitialize(display, nullptr, nullptr)) return fail(eglErrorText("eglInitialize"));

  // For failures once the display is initialized. The error text is made before eglTerminate,
  // which would replace the error code.
  auto failAndTerminate = [&](const std::string& why) {
    std::string text = eglErrorText(why.c_str());
    eglTerminate(display);
    return fail(text);
  };
  // EGL starts out bound to OpenGL ES; without this call eglCreateContext would not make a desktop
  // GL context.
  if (!eglBindAPI(EGL_OPENGL_API)) return failAndTerminate("eglBindAPI(OpenGL)");

  // The surface type is named because its default asks for window support, which a surfaceless
  // display has no use for. No pbuffer is created.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                  EGL_ALPHA_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1)
    return failAndTerminate("eglChooseConfig(OpenGL, RGBA8)");

  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 1,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) return failAndTerminate("eglCreateContext(4.1 core)");
  // From here on there is a context to destroy too, before the display is terminated; the text is
  // again taken first.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    std::string text = eglErrorText("eglMakeCurrent");
    eglDestroyContext(display, context);
    eglTerminate(display);
    return fail(text);
  }
  return std::make_unique<EglContext>(display, context);
}

}  // namespace fxhost::detail
