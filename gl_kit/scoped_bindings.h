// Bindings that give back the state the host expects when they go out of scope: no program,
// texture unit 0 active, nothing bound, and the host's own framebuffers.
#pragma once

#include "gl_kit/gl.h"

namespace gl_kit {

class ScopedShaderBinding {
 public:
  explicit ScopedShaderBinding(GLuint program) { glUseProgram(program); }
  ~ScopedShaderBinding() { glUseProgram(0); }
  ScopedShaderBinding(const ScopedShaderBinding&) = delete;
  ScopedShaderBinding& operator=(const ScopedShaderBinding&) = delete;
};

// Makes `unit` the active texture unit; unit 0 is active again afterwards.
class ScopedSamplerActivation {
 public:
  explicit ScopedSamplerActivation(GLuint unit) { glActiveTexture(GL_TEXTURE0 + unit); }
  ~ScopedSamplerActivation() { glActiveTexture(GL_TEXTURE0); }
  ScopedSamplerActivation(const ScopedSamplerActivation&) = delete;
  ScopedSamplerActivation& operator=(const ScopedSamplerActivation&) = delete;
};

// Binds a 2D texture on the active unit and unbinds it afterwards.
class Scoped2DTextureBinding {
 public:
  explicit Scoped2DTextureBinding(GLuint texture) { glBindTexture(GL_TEXTURE_2D, texture); }
  ~Scoped2DTextureBinding() { glBindTexture(GL_TEXTURE_2D, 0); }
  Scoped2DTextureBinding(const Scoped2DTextureBinding&) = delete;
  Scoped2DTextureBinding& operator=(const Scoped2DTextureBinding&) = delete;
};

// Binds a framebuffer for drawing; the draw and read framebuffers found are restored afterwards.
class ScopedDrawTarget {
 public:
  explicit ScopedDrawTarget(GLuint framebuffer) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  }
  ~ScopedDrawTarget() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead_));
  }
  ScopedDrawTarget(const ScopedDrawTarget&) = delete;
  ScopedDrawTarget& operator=(const ScopedDrawTarget&) = delete;

 private:
  GLint previousDraw_ = 0;
  GLint previousRead_ = 0;
};

class ScopedVAOBinding {
 public:
  explicit ScopedVAOBinding(GLuint vertexArray) { glBindVertexArray(vertexArray); }
  ~ScopedVAOBinding() { glBindVertexArray(0); }
  ScopedVAOBinding(const ScopedVAOBinding&) = delete;
  ScopedVAOBinding& operator=(const ScopedVAOBinding&) = delete;
};

}  // namespace gl_kit
