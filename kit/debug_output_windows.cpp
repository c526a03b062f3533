/*
 * Sends text to the Windows debugger through OutputDebugStringA.
 */
#include <windows.h>

#include "kit/debug_output.h"

namespace ffglex {
void WriteDebuggerOutput(const char* text) { OutputDebugStringA(text); }
}  // namespace ffglex
