// The plugin's one diagnostics channel. Every message the plugin emits (a shader that does not
// compile, a frame it refuses, a GL object it lost track of) goes through Report, which writes it
// to the platform's debugger output (where there is one) and to standard output.
#pragma once

#include <string>

namespace gl_kit {

// Writes one line; `message` carries no newline of its own.
void Report(const std::string& message);

// The platform's debugger channel alone (OutputDebugString on Windows; nothing elsewhere).
void WriteDebuggerOutput(const char* text);

}  // namespace gl_kit
