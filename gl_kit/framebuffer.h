// A framebuffer that draws into textures owned elsewhere, one per colour attachment, so one draw
// can write several targets at once. Move-only; created and released explicitly on the GL thread,
// never by the destructor.
#pragma once

#include <initializer_list>

#include "gl_kit/gl.h"

namespace gl_kit {

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;
  Framebuffer(Framebuffer&& other) noexcept { *this = static_cast<Framebuffer&&>(other); }
  Framebuffer& operator=(Framebuffer&& other) noexcept;  // releases what it held
  ~Framebuffer();

  // Attaches `textures` (2D, level 0) to colour attachments 0, 1, ... in order and draws into all
  // of them. False, keeping nothing, when the framebuffer is incomplete. The framebuffer
  // bindings found on entry are restored.
  bool Create(std::initializer_list<GLuint> textures);
  void Release();  // harmless when nothing is held

  bool Exists() const { return framebuffer_ != 0; }
  GLuint Get() const { return framebuffer_; }

 private:
  GLuint framebuffer_ = 0;
};

}  // namespace gl_kit
