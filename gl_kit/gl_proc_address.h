// Per-platform lookup of GL entry points in the current context.
#pragma once

namespace gl_kit {

using GLProc = void (*)();

// Prepares the lookup for the context current on this thread; false when no GL window system
// with a current context can be found in the process.
bool beginProcAddressLookup();

// The entry point of that name, or null.
GLProc lookUpProcAddress(const char* name);

}  // namespace gl_kit
