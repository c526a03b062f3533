// The host's own GL objects around a frame: the input texture it hands to the plugin and the
// framebuffer the plugin draws into. Both leave every binding at its default when they return.
#pragma once

#include "gl_kit/gl.h"
#include "tools/fxhost/image.h"

namespace fxhost {

// Like real hosts, the texture is larger than its content: the content sits in the bottom-left
// corner and the rest is opaque magenta, so a plugin that samples outside the content shows it.
class InputTexture {
 public:
  InputTexture() = default;
  ~InputTexture();
  InputTexture(const InputTexture&) = delete;
  InputTexture& operator=(const InputTexture&) = delete;

  // Content rounded up to a multiple of 64, plus 64.
  static int hardwareSize(int contentSize) { return (contentSize + 63) / 64 * 64 + 64; }

  // `premultiplied` is top-down like a PNG; it is flipped to GL's bottom-up order here.
  void upload(const Image& premultiplied);

  GLuint handle() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int hardwareWidth() const { return hardwareWidth_; }
  int hardwareHeight() const { return hardwareHeight_; }

 private:
  GLuint texture_ = 0;
  int width_ = 0, height_ = 0, hardwareWidth_ = 0, hardwareHeight_ = 0;
};

// Whether the host's framebuffer has a depth-stencil buffer besides its colour, as a host that
// composites with depth or stencil tests has.
enum class HostDepthStencil { kNone, kAttached };

// An RGBA8 texture with a framebuffer around it, of exactly the output size.
class OutputTarget {
 public:
  OutputTarget(int width, int height, HostDepthStencil depthStencil = HostDepthStencil::kNone);
  ~OutputTarget();
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;

  GLuint framebuffer() const { return framebuffer_; }
  GLuint texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool complete() const { return complete_; }

  // Transparent black, as a host starts each frame; depth 1 and stencil 0 where it has them.
  void clear();
  // Premultiplied RGBA8, top-down.
  Image read() const;

 private:
  int width_, height_;
  GLuint texture_ = 0, depthStencil_ = 0, framebuffer_ = 0;
  bool complete_ = false;
};

}  // namespace fxhost
