// One 2D texture (no mipmaps, linear filtering, clamp to edge) attached to one framebuffer.
// Move-only; created and released explicitly on the GL thread, never by the destructor.
#pragma once

#include "gl_kit/gl.h"

namespace gl_kit {

class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  RenderTarget(RenderTarget&& other) noexcept { *this = static_cast<RenderTarget&&>(other); }
  // Releases the target this one held before taking over the other's.
  RenderTarget& operator=(RenderTarget&& other) noexcept;
  ~RenderTarget();

  // `internalFormat` is GL_RGBA8, GL_RGBA16F, GL_RGBA32F or GL_RG32F. Fails when the target already exists,
  // the size is not positive or the framebuffer is incomplete; a failure keeps nothing. The
  // framebuffer bindings found on entry are restored.
  bool Create(int width, int height, GLenum internalFormat);
  void Release();  // harmless when nothing is held

  bool Exists() const { return framebuffer_ != 0; }
  GLuint GetFramebuffer() const { return framebuffer_; }
  GLuint GetTexture() const { return texture_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace gl_kit
