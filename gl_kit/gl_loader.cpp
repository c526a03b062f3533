// Fills the entry-point table from the current context, one name at a time.
#include "gl_kit/gl.h"
#include "gl_kit/gl_proc_address.h"

namespace gl_kit {

#define RUVO_GL_DEFINE(ret, name, params) PFN_##name name = nullptr;
RUVO_GL_FUNCTIONS(RUVO_GL_DEFINE)
#undef RUVO_GL_DEFINE

namespace {
bool loaded = false;
}

bool loadGLFunctions(const char** missing) {
  // Failing here leaves the pointers and `loaded` as an earlier call set them.
  if (!beginProcAddressLookup()) {
    if (missing) *missing = "(no current OpenGL context)";
    return false;
  }
  const char* firstMissing = nullptr;
// A missing name doesn't stop the pass: later entries are still resolved, and only the first
// failure is kept for the caller.
#define RUVO_GL_RESOLVE(ret, name, params)                             \
  name = reinterpret_cast<PFN_##name>(lookUpProcAddress(#name));       \
  if (!name && !firstMissing) firstMissing = #name;
  RUVO_GL_FUNCTIONS(RUVO_GL_RESOLVE)
#undef RUVO_GL_RESOLVE
  if (missing) *missing = firstMissing;
  loaded = firstMissing == nullptr;
  return loaded;
}

bool glFunctionsLoaded() { return loaded; }

}  // namespace gl_kit
