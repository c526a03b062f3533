// Linux: a host drives its context through EGL or GLX. We use whichever of the two is loaded in
// the process and has a current context, so the plugin links neither library itself.
#include <dlfcn.h>

#include "gl_kit/gl_proc_address.h"

namespace gl_kit {
namespace {

using GetProcAddressFn = GLProc (*)(const char*);
using GetCurrentContextFn = void* (*)();

GetProcAddressFn getProcAddress = nullptr;

// Looks for an already loaded library; RTLD_NOLOAD never pulls a new one into the host.
bool tryWindowSystem(const char* const* libraries, const char* procName, const char* currentName) {
  for (const char* const* lib = libraries; *lib; ++lib) {
    void* handle = dlopen(*lib, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) continue;
    auto proc = reinterpret_cast<GetProcAddressFn>(dlsym(handle, procName));
    auto current = reinterpret_cast<GetCurrentContextFn>(dlsym(handle, currentName));
    if (proc && current && current()) {
      getProcAddress = proc;
      return true;  // the handle stays open: the pointers we resolve come from it
    }
    dlclose(handle);
  }
  return false;
}

}  // namespace

bool beginProcAddressLookup() {
  static const char* const egl[] = {"libEGL.so.1", "libEGL.so", nullptr};
  static const char* const glx[] = {"libGLX.so.0", "libGL.so.1", "libGL.so", nullptr};
  return tryWindowSystem(egl, "eglGetProcAddress", "eglGetCurrentContext") ||
         tryWindowSystem(glx, "glXGetProcAddressARB", "glXGetCurrentContext");
}

GLProc lookUpProcAddress(const char* name) { return getProcAddress ? getProcAddress(name) : nullptr; }

}  // namespace gl_kit
