/*
 * Allocates a texture and the framebuffer that draws into it as one unit, then moves or deletes
 * the two together. Create makes the texture first because the framebuffer attaches it, and
 * records the size only once the framebuffer is complete. Release returns the object to empty, so
 * Create can run again.
 */
#include "gl_kit/render_target.h"

#include "gl_kit/gl_object_check.h"
#include "gl_kit/scoped_bindings.h"

namespace gl_kit {

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
  if (this != &other) {
    Release();
    framebuffer_ = other.framebuffer_;
    texture_ = other.texture_;
    width_ = other.width_;
    height_ = other.height_;
    // Emptied so the source's destructor reports nothing and its Release can't delete names now
    // owned here.
    other.framebuffer_ = other.texture_ = 0;
    other.width_ = other.height_ = 0;
  }
  return *this;
}

RenderTarget::~RenderTarget() { ReportIfStillHeld("RenderTarget", framebuffer_); }

bool RenderTarget::Create(int width, int height, GLenum internalFormat) {
  if (Exists() || width <= 0 || height <= 0) return false;
  // GL_RG32F, for example, gives GL_FLOAT with GL_RG; a format in none of these lists gets
  // GL_FLOAT with GL_RGBA.
  const bool eightBit = internalFormat == GL_RGBA8 || internalFormat == GL_RG8 || internalFormat == GL_R8;
  const GLenum pixelType = eightBit ? GL_UNSIGNED_BYTE : GL_FLOAT;
  const bool oneChannel = internalFormat == GL_R8 || internalFormat == GL_R16F;
  const bool twoChannels = internalFormat == GL_RG8 || internalFormat == GL_RG16F || internalFormat == GL_RG32F;
  const GLenum pixelFormat = oneChannel ? GL_RED : twoChannels ? GL_RG : GL_RGBA;

  glGenTextures(1, &texture_);
  {
    Scoped2DTextureBinding textureBinding(texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, pixelFormat, pixelType,
                 nullptr);
    // GL's default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  glGenFramebuffers(1, &framebuffer_);
  bool complete = false;
  {
    ScopedDrawTarget drawTarget(framebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // Both names exist by now, so Release must delete them before a retry can pass the Exists()
  // check.
  if (!complete) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void RenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  width_ = height_ = 0;
}

}  // namespace gl_kit
