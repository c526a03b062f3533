// The GL state an FFGL host hands to a plugin and expects back after every call.
#pragma once

#include <string>

#include "gl_kit/gl.h"

namespace fxhost {

// What the host had bound that is the host's own business: the plugin must give it back as found.
struct HostBindings {
  GLint drawFramebuffer = 0;
  GLint readFramebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};
};

HostBindings captureHostBindings();

// Empty when the default-state contract holds and the host bindings equal `expected`; otherwise
// one line per violated item, e.g. "texture bound to unit 3 (GL_TEXTURE_2D)".
std::string checkStateContract(const HostBindings& expected);

// Puts every item of the contract back to its default (the host bindings excepted), so that one
// plugin's leak is reported once, at the call that caused it, and not again at every later call.
void restoreDefaultState();
void restoreHostBindings(const HostBindings& bindings);

// Empty when glGetError reports nothing; else the error names. Drains the error queue.
std::string takeGLErrors();

}  // namespace fxhost
