// What every internal pass needs around its draw: its target bound for drawing with a viewport
// of the target's size, and the texture units it bound emptied again afterwards.
#pragma once

#include <cstdint>

#include "kit/render_target.h"
#include "kit/scoped_bindings.h"

namespace fx {

// Binds `target` as the draw framebuffer (the previous draw and read framebuffers come back at
// the end of the scope) and sets the viewport to its size. The pipeline re-applies the host's
// viewport at fixed points, so it is not restored here.
class TargetScope {
 public:
  explicit TargetScope(const ffglex::RenderTarget& target) : drawTarget_(target.GetFramebuffer()) {
    glViewport(0, 0, target.GetWidth(), target.GetHeight());
  }

 private:
  ffglex::ScopedDrawTarget drawTarget_;
};

// Binds 2D textures to texture units; every unit it touched is emptied at the end of the scope
// and unit 0 is left active, as the host expects.
class TextureUnits {
 public:
  TextureUnits() = default;
  TextureUnits(const TextureUnits&) = delete;
  TextureUnits& operator=(const TextureUnits&) = delete;
  ~TextureUnits() { UnbindAll(); }

  void Bind(unsigned unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    bound_ |= 1u << unit;
  }

  void UnbindAll() {
    for (unsigned unit = 0; bound_ != 0; ++unit, bound_ >>= 1) {
      if (!(bound_ & 1u)) continue;
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
  }

 private:
  uint32_t bound_ = 0;
};

// Restores the viewport found at construction.
class ViewportRestore {
 public:
  ViewportRestore() { glGetIntegerv(GL_VIEWPORT, viewport_); }
  ~ViewportRestore() { glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]); }
  ViewportRestore(const ViewportRestore&) = delete;
  ViewportRestore& operator=(const ViewportRestore&) = delete;

 private:
  GLint viewport_[4];
};

// Clears a target to transparent black with a viewport of its size.
inline void ClearTarget(const ffglex::RenderTarget& target) {
  TargetScope scope(target);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace fx
