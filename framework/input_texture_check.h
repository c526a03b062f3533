// Whether the host's input texture can be used at all. A host may hand over any number (one never
// created, one it has deleted, a texture of another kind) and declare any size; binding such a
// name, or sizing targets from such a size, leaves a GL error in the host's context, so the frame
// refuses them first.
#pragma once

#include <cstdint>

#include "gl_kit/gl.h"

namespace framework {

class InputTextureCheck {
 public:
  // Reads the GL's largest texture size; call with the context current.
  void Initialise();
  // True when a texture of the declared size can exist in this context.
  bool Fits(uint32_t width, uint32_t height) const;
  // True when `handle` names an existing 2D texture. Leaves no GL error of its own and the
  // bindings as they were. A name that passed once is then only checked to still exist, so a
  // steady stream costs one query a frame.
  bool Usable(GLuint handle);
  void Forget() { verified_ = 0; }

 private:
  GLuint verified_ = 0;
  uint32_t largest_ = 0;
};

}  // namespace framework
