// The per-platform half of GLContext: makes a 4.1+ core context current, nothing more. The shared
// half (gl_context.cpp) then loads the entry points and checks the version.
#pragma once

#include <memory>
#include <string>

#include "tools/fxhost/gl_context.h"

namespace fxhost::detail {

std::unique_ptr<GLContext> createNativeContext(std::string* error);

// GL_VERSION and GL_RENDERER of the current context, for GLContext::description().
std::string describeCurrentContext();

}  // namespace fxhost::detail
