// An OpenGL 4.1+ core context of our own, for the headless host and the tests: EGL surfaceless
// on Linux, a hidden-window WGL context on Windows. Creating one makes it current on this thread
// and resolves the GL entry points for the host side. A window's context can be adopted instead.
#pragma once

#include <memory>
#include <string>

namespace fxhost {

class GLContext {
 public:
  virtual ~GLContext() = default;
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  // Null with a reason in `error` when no core context can be made.
  static std::unique_ptr<GLContext> create(std::string* error);
  // The context a window toolkit has made current on this thread, which stays the toolkit's to
  // release: the entry points are loaded from it and its version checked, as for our own. Null
  // with a reason when it is not 4.1+ core.
  static std::unique_ptr<GLContext> adoptCurrent(std::string* error);

  // e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe"
  virtual std::string description() const = 0;

 protected:
  GLContext() = default;
};

}  // namespace fxhost
