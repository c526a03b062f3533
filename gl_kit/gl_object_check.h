// GL objects are released explicitly on the host's GL thread, never by a destructor (the context
// may be gone by then). One that still holds a name when it is destroyed was forgotten by its
// owner's release: debug builds say so through the diagnostics channel.
#pragma once

#include "gl_kit/gl.h"

namespace gl_kit {

#ifdef NDEBUG
inline void ReportIfStillHeld(const char*, GLuint) {}
#else
void ReportIfStillHeld(const char* kind, GLuint name);
#endif

}  // namespace gl_kit
