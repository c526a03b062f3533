// Windows: wglGetProcAddress knows only the entry points past OpenGL 1.1; the 1.1 ones are
// exported by opengl32.dll itself.
#include <windows.h>

#include "gl_kit/gl_proc_address.h"

namespace gl_kit {
namespace {
HMODULE opengl32 = nullptr;
}

bool beginProcAddressLookup() {
  if (!wglGetCurrentContext()) return false;
  if (!opengl32) opengl32 = LoadLibraryA("opengl32.dll");
  return opengl32 != nullptr;
}

GLProc lookUpProcAddress(const char* name) {
  PROC proc = wglGetProcAddress(name);
  // Some drivers answer small sentinel values instead of null for unknown names.
  auto value = reinterpret_cast<intptr_t>(proc);
  if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1)
    proc = GetProcAddress(opengl32, name);
  return reinterpret_cast<GLProc>(proc);
}

}  // namespace gl_kit
