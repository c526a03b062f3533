#include "framework/input_texture_check.h"

namespace framework {

void InputTextureCheck::Initialise() {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  largest_ = largest > 0 ? static_cast<uint32_t>(largest) : 0;
  verified_ = 0;
}

bool InputTextureCheck::Fits(uint32_t width, uint32_t height) const {
  return width > 0 && height > 0 && width <= largest_ && height <= largest_;
}

bool InputTextureCheck::Usable(GLuint handle) {
  // Names never created, deleted, or made but never bound are no textures; asking raises no error.
  if (handle == 0 || glIsTexture(handle) != GL_TRUE) return false;
  if (handle == verified_) return true;

  // A texture of another kind (3D, cube map, ...) refuses the 2D binding. Whether the binding took
  // is read back, so a good texture never touches the GL error flag the host may be keeping.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, handle);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  if (static_cast<GLuint>(bound) != handle) {
    // The refused binding raised GL_INVALID_OPERATION: taken back here, so the host finds no error
    // of ours. (Had the host left an error pending, GL would have kept that one instead and it is
    // taken in its place; only a host that does both at once can meet that.)
    glGetError();
    return false;
  }
  verified_ = handle;
  return true;
}

}  // namespace framework
