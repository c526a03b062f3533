/*
 * Gives out GL contexts that are ready for use, whether made here or adopted from a toolkit. Both
 * routes end in readyForHost, which owns the context while it loads the entry points, checks the
 * version and warms up the driver. If a step fails, the context goes with its unique_ptr, which
 * for an adopted one releases nothing of the toolkit's.
 */
#include "tools/fxhost/gl_context.h"

#include <utility>

#include "gl_kit/gl.h"
#include "tools/fxhost/gl_context_native.h"
#include "tools/fxhost/sanitizer_warm_up.h"

namespace fxhost {

namespace detail {

std::string describeCurrentContext() {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

}  // namespace detail

namespace {

// A context someone else made and will destroy; we only describe it.
class AdoptedContext : public GLContext {
 public:
  std::string description() const override { return detail::describeCurrentContext(); }
};

// Loads the entry points from the current context and checks its version.
std::unique_ptr<GLContext> readyForHost(std::unique_ptr<GLContext> context, std::string* error) {
  const char* missing = nullptr;
  if (!gl_kit::loadGLFunctions(&missing)) {
    if (error) *error = std::string("OpenGL entry point missing: ") + (missing ? missing : "?");
    return nullptr;
  }
  // Zero stands for a failed query: a context older than 3.0 does not know these names, leaves
  // both values alone and is turned down below.
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Turns down 3.3 and 4.0, lets 4.1 and 5.0 through.
  if (major < 4 || (major == 4 && minor < 1)) {
    if (error) *error = "OpenGL 4.1 core needed, got " + context->description();
    return nullptr;
  }
  warmUpDriverForLeakChecks();
  return context;
}

}  // namespace

std::unique_ptr<GLContext> GLContext::create(std::string* error) {
  std::unique_ptr<GLContext> context = detail::createNativeContext(error);
  if (!context) return nullptr;
  return readyForHost(std::move(context), error);
}

std::unique_ptr<GLContext> GLContext::adoptCurrent(std::string* error) {
  return readyForHost(std::make_unique<AdoptedContext>(), error);
}

}  // namespace fxhost
