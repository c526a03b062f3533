// macOS: every core entry point is exported by the OpenGL framework.
#include <dlfcn.h>

#include "gl_kit/gl_proc_address.h"

namespace gl_kit {
namespace {
void* framework = nullptr;
}

bool beginProcAddressLookup() {
  if (!framework)
    framework = dlopen("/System/Library/Frameworks/OpenGL.framework/OpenGL", RTLD_LAZY | RTLD_LOCAL);
  return framework != nullptr;
}

GLProc lookUpProcAddress(const char* name) {
  return reinterpret_cast<GLProc>(dlsym(framework, name));
}

}  // namespace gl_kit
