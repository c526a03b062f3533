// A vertex array object with no attributes, for draws whose vertices come from the vertex number
// alone. Move-only; created and released explicitly on the GL thread, never by the destructor.
#pragma once

#include "gl_kit/gl.h"

namespace gl_kit {

class VertexArray {
 public:
  VertexArray() = default;
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;
  VertexArray(VertexArray&& other) noexcept : vertexArray_(other.vertexArray_) { other.vertexArray_ = 0; }
  VertexArray& operator=(VertexArray&& other) noexcept;  // releases what it held
  ~VertexArray();

  bool Create();   // false when it already exists or GL gave no name
  void Release();  // harmless when nothing is held
  bool Exists() const { return vertexArray_ != 0; }
  GLuint Get() const { return vertexArray_; }

 private:
  GLuint vertexArray_ = 0;
};

}  // namespace gl_kit
