// The texture memory a plugin holds, seen from the host: every texture alive in the context that
// the host did not make itself, at its level 0 size and the bits per texel its format stores.
// The plugin's targets are 2D textures without mipmaps, so that is all of them.
#pragma once

#include <cstdint>
#include <vector>

#include "gl_kit/gl.h"

namespace bench {

// The texture names alive in the current context.
std::vector<GLuint> liveTextures();

// The bytes of every live texture not in `hostOwned`. Leaves the 2D binding of the active unit
// as it found it.
uint64_t textureBytesExcept(const std::vector<GLuint>& hostOwned);

}  // namespace bench
