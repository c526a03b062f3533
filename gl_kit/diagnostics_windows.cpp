/*
 * Hands the text to an attached debugger as 8-bit ANSI characters.
 */
#include <windows.h>

#include "gl_kit/diagnostics.h"

namespace gl_kit {
void WriteDebuggerOutput(const char* text) { OutputDebugStringA(text); }
}  // namespace gl_kit
