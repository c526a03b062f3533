/*
 * Finds textures by asking GL about one name after another, then adds up the storage of those the
 * host did not list. The list taken before an instance starts and the later count come from the
 * same scan, so both need the same context current.
 */
#include "tools/bench/texture_memory.h"

#include <algorithm>

namespace bench {
namespace {

// Names are handed out from 1 up and reused; a bench context never gets near this many.
constexpr GLuint kHighestName = 8192;

// Leaves `texture` bound; the caller puts the old binding back. A 1920x1080 texture with four
// 8-bit components gives 1920 * 1080 * 32 / 8 = 8294400 bytes.
uint64_t bytesOf(GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  uint64_t bits = 0;
  for (GLenum component : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE,
                           GL_TEXTURE_DEPTH_SIZE, GL_TEXTURE_STENCIL_SIZE}) {
    GLint size = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, component, &size);
    bits += static_cast<uint64_t>(std::max(size, 0));
  }
  return static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0)) * bits / 8;
}

}  // namespace

std::vector<GLuint> liveTextures() {
  std::vector<GLuint> names;
  // Name 0 is the default texture, never one that was generated.
  for (GLuint name = 1; name < kHighestName; ++name)
    if (glIsTexture(name)) names.push_back(name);
  return names;
}

uint64_t textureBytesExcept(const std::vector<GLuint>& hostOwned) {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  uint64_t bytes = 0;
  for (GLuint name : liveTextures()) {
    if (std::find(hostOwned.begin(), hostOwned.end(), name) != hostOwned.end()) continue;
    bytes += bytesOf(name);
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return bytes;
}

}  // namespace bench
