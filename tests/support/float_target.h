// A host framebuffer of 32-bit floats: what the plugin writes, before any 8-bit rounding or
// clamping, so an invalid premultiplied pixel shows as it is.
#pragma once

#include <cmath>
#include <vector>

#include "gl_kit/gl.h"

// Owns a float RGBA texture and the framebuffer that draws into it, so a GL context must be
// current from construction to destruction. A test clears or poisons the texture, has the plugin
// draw into framebuffer(), then takes the result from read(), four floats per pixel with the
// bottom row first. Methods that bind something leave 0 bound afterwards, not what was bound
// before.
class FloatTarget {
 public:
  FloatTarget(int width, int height) : width_(width), height_(height) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter expects mipmaps; with only level 0 present, the texture could
    // not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Only recorded here, so a test has to ask complete() before it relies on anything drawn.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~FloatTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
  }
  // A copy would hold the same GL names, and the two destructors would delete them twice.
  FloatTarget(const FloatTarget&) = delete;
  FloatTarget& operator=(const FloatTarget&) = delete;

  GLuint framebuffer() const { return framebuffer_; }
  bool complete() const { return complete_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void clear() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Filled with NaN, so a pixel the plugin leaves unwritten is noticed too.
  void poison() {
    const std::vector<float> nan(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, std::nanf(""));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_FLOAT, nan.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  std::vector<float> read() const {
    std::vector<float> texels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_FLOAT, texels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return texels;
  }

 private:
  int width_, height_;
  GLuint texture_ = 0, framebuffer_ = 0;
  bool complete_ = false;
};
