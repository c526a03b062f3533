// A GL buffer that passes read as a uniform block, so per-item values are read from constant
// memory rather than textures: either filled from a float render target on the GPU each frame, or
// given its constant contents once when it is created.
// Move-only; created and released explicitly on the GL thread, never by the destructor.
#pragma once

#include "gl_kit/gl.h"
#include "gl_kit/render_target.h"

namespace gl_kit {

class UniformBuffer {
 public:
  UniformBuffer() = default;
  UniformBuffer(const UniformBuffer&) = delete;
  UniformBuffer& operator=(const UniformBuffer&) = delete;
  UniformBuffer(UniformBuffer&& other) noexcept : buffer_(other.buffer_), bytes_(other.bytes_) { other.buffer_ = 0; }
  UniformBuffer& operator=(UniformBuffer&& other) noexcept;  // releases what it held
  ~UniformBuffer();

  // Fails when it already exists or the size is not positive.
  bool Create(GLsizeiptr bytes);
  // The same, holding `bytes` bytes of `data` that never change.
  bool CreateWithData(const void* data, GLsizeiptr bytes);
  void Release();  // harmless when nothing is held
  bool Exists() const { return buffer_ != 0; }
  GLuint GetBuffer() const { return buffer_; }

  // Copies the RGBA32F texels of `source` into the buffer, row after row, without a round trip
  // through the CPU. The host's framebuffer and buffer bindings are left as found.
  void CopyFrom(const RenderTarget& source) const;

 private:
  bool Allocate(const void* data, GLsizeiptr bytes, GLenum usage);

  GLuint buffer_ = 0;
  GLsizeiptr bytes_ = 0;
};

// Binds a buffer, or a range of it, to a uniform block binding point for a scope; the point is
// emptied afterwards. A range's offset must be a multiple of GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT.
class ScopedUniformBlock {
 public:
  ScopedUniformBlock(GLuint point, GLuint buffer) : point_(point) { glBindBufferBase(GL_UNIFORM_BUFFER, point, buffer); }
  ScopedUniformBlock(GLuint point, GLuint buffer, GLintptr offset, GLsizeiptr bytes) : point_(point) {
    glBindBufferRange(GL_UNIFORM_BUFFER, point, buffer, offset, bytes);
  }
  ~ScopedUniformBlock() {
    glBindBufferBase(GL_UNIFORM_BUFFER, point_, 0);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
  }
  ScopedUniformBlock(const ScopedUniformBlock&) = delete;
  ScopedUniformBlock& operator=(const ScopedUniformBlock&) = delete;

 private:
  GLuint point_;
};

}  // namespace gl_kit
