/*
 * Owns one GL framebuffer name, 0 meaning none, and attaches textures it does not own. Create and
 * move assignment release the old name first. The destructor deletes nothing and only reports a
 * name still held, so Release must run earlier, with the context current.
 */
#include "gl_kit/framebuffer.h"

#include "gl_kit/gl_object_check.h"
#include "gl_kit/scoped_bindings.h"

namespace gl_kit {

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
  if (this != &other) {
    Release();
    framebuffer_ = other.framebuffer_;
    other.framebuffer_ = 0;
  }
  return *this;
}

Framebuffer::~Framebuffer() { ReportIfStillHeld("Framebuffer", framebuffer_); }

bool Framebuffer::Create(std::initializer_list<GLuint> textures) {
  Release();
  constexpr int kMaxAttachments = 4;
  if (textures.size() == 0 || textures.size() > kMaxAttachments) return false;
  glGenFramebuffers(1, &framebuffer_);
  bool complete = false;
  {
    ScopedDrawTarget drawTarget(framebuffer_);
    GLenum buffers[kMaxAttachments];
    GLsizei count = 0;
    for (GLuint texture : textures) {
      buffers[count] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(count);
      glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, buffers[count], GL_TEXTURE_2D, texture, 0);
      ++count;
    }
    glDrawBuffers(count, buffers);
    complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // The scope above has already restored the earlier binding, so the failed framebuffer is not
  // bound when deleted.
  if (!complete) Release();
  return complete;
}

void Framebuffer::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = 0;
}

}  // namespace gl_kit
