#include "kit/diagnostics.h"

namespace ffglex {
// POSIX has no debugger channel; standard output carries the message.
void WriteDebuggerOutput(const char*) {}
}  // namespace ffglex
