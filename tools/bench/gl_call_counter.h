// Counts the GL calls a plugin makes, seen from the host. Mesa routes every GL entry point,
// whoever resolved it, through its current dispatch table; wrapping the entries of the functions
// a plugin of ours can call with counting forwarders sees each call, without any help from the
// plugin. Available where Mesa's dispatch library is loaded (Linux); elsewhere the count is
// reported as unavailable.
#pragma once

#include <cstdint>
#include <string>

#include "ffgl_kit/ffgl_types.h"

namespace bench {

// Wraps the entries of the current context's dispatch table; false with the reason when this GL
// does not allow it. Call once, with the context current.
bool installGLCallCounter(std::string* reason);

// The calls counted so far.
uint64_t glCallCount();

// Stands in for a plugin's entry point: counts the GL calls made inside its process-frame calls
// and nothing outside them, so the host's own binding and checking stays out of the figures.
ffgl_kit::PlugMainFn countingGLCalls(ffgl_kit::PlugMainFn real);

}  // namespace bench
