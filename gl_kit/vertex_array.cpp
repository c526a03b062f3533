#include "gl_kit/vertex_array.h"

#include "gl_kit/gl_object_check.h"

namespace gl_kit {

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
  if (this != &other) {
    Release();
    vertexArray_ = other.vertexArray_;
    other.vertexArray_ = 0;
  }
  return *this;
}

VertexArray::~VertexArray() { ReportIfStillHeld("VertexArray", vertexArray_); }

bool VertexArray::Create() {
  if (vertexArray_ != 0) return false;
  glGenVertexArrays(1, &vertexArray_);
  if (vertexArray_ == 0) return false;
  // A generated name becomes an object only once bound; until then nothing can tell it is alive.
  glBindVertexArray(vertexArray_);
  glBindVertexArray(0);
  return true;
}

void VertexArray::Release() {
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
  vertexArray_ = 0;
}

}  // namespace gl_kit
