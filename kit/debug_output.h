// The platform's debugger output channel (OutputDebugString on Windows; nothing elsewhere).
#pragma once

namespace ffglex {
void WriteDebuggerOutput(const char* text);
}
