/*
 * Keeps a picture in a texture and blits it to the window through a framebuffer object that has
 * the texture attached. upload() creates both on first use and must come before draw(), which
 * otherwise does nothing. The texture is only blitted from, not sampled, so it needs no filter
 * settings or shader.
 */
#include "tools/ruvofx/picture_view.h"

#include <algorithm>

namespace ruvofx {

ViewRect fitInto(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  // The tighter side sets the scale: 1920x1080 in 960x1000 gives 0.5 and so 960x540. Picture sides
  // must be above zero. A side that would round to 0 is kept at 1.
  const double scale = std::min(static_cast<double>(areaWidth) / pictureWidth,
                                static_cast<double>(areaHeight) / pictureHeight);
  return {0, 0, std::max(1, static_cast<int>(pictureWidth * scale + 0.5)),
          std::max(1, static_cast<int>(pictureHeight * scale + 0.5))};
}

void PictureView::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
}

void PictureView::upload(const fxhost::Image& picture) {
  if (!texture_) {
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &framebuffer_);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Storage is made anew only when the size changes; otherwise the pixels are replaced in place
  // and the attachment stays valid.
  if (picture.width != width_ || picture.height != height_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    width_ = picture.width;
    height_ = picture.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void PictureView::draw(const ViewRect& where, int framebufferHeight) const {
  if (!texture_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The texture's first row is the picture's top and the window's rows count from the bottom:
  // the destination's ends are swapped to turn it upright. Unscaled, every pixel is copied as is.
  const int top = framebufferHeight - where.y, bottom = top - where.height;
  const bool unscaled = where.width == width_ && where.height == height_;
  // With 1000 rows, y 0 and height 540, top is 1000 and bottom 460, so texture row 0 lands at the
  // window's upper edge.
  glBlitFramebuffer(0, 0, width_, height_, where.x, top, where.x + where.width, bottom, GL_COLOR_BUFFER_BIT,
                    unscaled ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace ruvofx
