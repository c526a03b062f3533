#include "gl_kit/diagnostics.h"

namespace gl_kit {
// POSIX has no debugger channel; standard output carries the message.
void WriteDebuggerOutput(const char*) {}
}  // namespace gl_kit
