// macOS: every core entry point is exported by the OpenGL framework.
#include <dlfcn.h>

#include "kit/gl/gl_proc_address.h"

namespace ruvo::gl {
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

}  // namespace ruvo::gl
