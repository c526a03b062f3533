/*
 * Passes diagnostic text to the Windows debugger through OutputDebugStringA.
 */
#include <windows.h>

#include "kit/diagnostics.h"

namespace ffglex {
void WriteDebuggerOutput(const char* text) { OutputDebugStringA(text); }
}  // namespace ffglex
