// Shows a picture in the window: uploaded to a texture of its own and copied, scaled to fit
// with its aspect kept, into the top-left of an area of the window's framebuffer.
#pragma once

#include "gl_kit/gl.h"
#include "tools/fxhost/image.h"

namespace ruvofx {

struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;  // from the window's top-left corner
};

// The largest rectangle of the picture's aspect inside `areaWidth` x `areaHeight`.
ViewRect fitInto(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

class PictureView {
 public:
  PictureView() = default;
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;
  // Needs the context current; the window's context outlives us, so release() is explicit.
  void release();

  // Straight alpha, top-down; the size may change from one call to the next.
  void upload(const fxhost::Image& picture);
  // Into the default framebuffer of `framebufferHeight` rows. Leaves the bindings at default.
  void draw(const ViewRect& where, int framebufferHeight) const;

 private:
  GLuint texture_ = 0, framebuffer_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace ruvofx
