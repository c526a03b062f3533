/*
 * Copies a picture into an oversized GL texture, and reads a framebuffer's colour back into a
 * picture. Rows are turned over on the way in and again on the way out, because Image is top-down
 * while GL counts rows from the bottom. A GL context must be current throughout, destructors
 * included. Functions that bind a texture or framebuffer end by binding 0; they do not restore
 * what was bound before.
 */
#include "tools/fxhost/host_surfaces.h"

#include <algorithm>

#include "tools/fxhost/pixels.h"

namespace fxhost {
namespace {
constexpr uint8_t kPadding[4] = {255, 0, 255, 255};  // opaque magenta, premultiplied or not
}

InputTexture::~InputTexture() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// May be called again with a picture of another size, since the storage is specified anew each
// time. A width of 100 gives 192 (128 + 64), and 64 gives 128, so even an exact multiple keeps 64
// texels of padding.
void InputTexture::upload(const Image& premultiplied) {
  width_ = premultiplied.width;
  height_ = premultiplied.height;
  hardwareWidth_ = hardwareSize(width_);
  hardwareHeight_ = hardwareSize(height_);

  Image padded(hardwareWidth_, hardwareHeight_);
  for (size_t i = 0; i < padded.rgba.size(); i += 4) std::copy(kPadding, kPadding + 4, padded.rgba.begin() + i);
  // Row y of the picture (top-down) becomes GL row height-1-y, so the content stays upright.
  for (int y = 0; y < height_; ++y)
    std::copy(premultiplied.pixel(0, y), premultiplied.pixel(0, y) + width_ * 4, padded.pixel(0, height_ - 1 - y));

  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hardwareWidth_, hardwareHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               padded.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

OutputTarget::OutputTarget(int width, int height, HostDepthStencil depthStencil) : width_(width), height_(height) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The null pointer allocates storage with undefined contents, so clear() has to come before
  // anything relies on the pixels.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (depthStencil == HostDepthStencil::kAttached) {
    glGenTextures(1, &depthStencil_);
    glBindTexture(GL_TEXTURE_2D, depthStencil_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                 nullptr);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (depthStencil_)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthStencil_, 0);
  // The status is that of the bound framebuffer, so it is taken before unbinding; callers learn of
  // failure through complete().
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OutputTarget::~OutputTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  if (depthStencil_) glDeleteTextures(1, &depthStencil_);
}

// glClear obeys the scissor test and the write masks, so these must be at their defaults for the
// whole target to be cleared.
void OutputTarget::clear() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | (depthStencil_ ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image OutputTarget::read() const {
  Image image(width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // 4 is GL's default pack alignment.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  flipRows(&image);
  return image;
}

}  // namespace fxhost
