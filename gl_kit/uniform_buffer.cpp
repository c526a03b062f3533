/*
 * Owns a uniform buffer whose size is fixed at creation, and can fill it from a render target by a
 * pixel-pack copy. Create and CreateWithData both go through Allocate, which refuses a second
 * allocation until Release. The destructor only reports a buffer still held, so Release must come
 * first.
 */
#include "gl_kit/uniform_buffer.h"

#include "gl_kit/gl_object_check.h"

#include "gl_kit/host_state_guard.h"

namespace gl_kit {

UniformBuffer& UniformBuffer::operator=(UniformBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    buffer_ = other.buffer_;
    bytes_ = other.bytes_;
    other.buffer_ = 0;
  }
  return *this;
}

UniformBuffer::~UniformBuffer() { ReportIfStillHeld("UniformBuffer", buffer_); }

bool UniformBuffer::Create(GLsizeiptr bytes) { return Allocate(nullptr, bytes, GL_DYNAMIC_COPY); }

bool UniformBuffer::CreateWithData(const void* data, GLsizeiptr bytes) {
  return data != nullptr && Allocate(data, bytes, GL_STATIC_DRAW);
}

// Null data reserves storage with undefined contents, so a buffer from Create must be filled
// before a pass reads it.
bool UniformBuffer::Allocate(const void* data, GLsizeiptr bytes, GLenum usage) {
  if (buffer_ != 0 || bytes <= 0) return false;
  glGenBuffers(1, &buffer_);
  if (buffer_ == 0) return false;
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  glBufferData(GL_UNIFORM_BUFFER, bytes, data, usage);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  bytes_ = bytes;
  return true;
}

void UniformBuffer::Release() {
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  bytes_ = 0;
}

// The buffer needs 16 bytes per texel, four 4-byte floats: a 64 x 2 source takes 2048 bytes. GL
// rejects the read when the buffer is smaller.
void UniformBuffer::CopyFrom(const RenderTarget& source) const {
  GLint previousRead = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.GetFramebuffer());
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
  HostStateGuard::BeforeReadBack();
  // With a pack buffer bound, the pointer is an offset into it: the copy stays on the GPU.
  glReadPixels(0, 0, source.GetWidth(), source.GetHeight(), GL_RGBA, GL_FLOAT, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
}

}  // namespace gl_kit
