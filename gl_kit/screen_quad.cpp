/*
 * Holds a vertex array and a vertex buffer that Create fills once; Draw then issues six vertices
 * from them with whatever program is bound. Create must come before Draw, and Release before
 * destruction, because the destructor only reports a vertex array still held. Between
 * KeepBound(true) and KeepBound(false), Draw leaves the vertex array binding alone.
 */
#include "gl_kit/screen_quad.h"

#include "gl_kit/draw_names.h"
#include "gl_kit/gl_object_check.h"
#include "gl_kit/scoped_bindings.h"

namespace gl_kit {
namespace {

struct Vertex {
  float position[4];
  float uv[2];
};

constexpr Vertex kVertices[6] = {
    {{-1, -1, 0, 1}, {0, 0}}, {{1, -1, 0, 1}, {1, 0}}, {{1, 1, 0, 1}, {1, 1}},
    {{-1, -1, 0, 1}, {0, 0}}, {{1, 1, 0, 1}, {1, 1}},  {{-1, 1, 0, 1}, {0, 1}},
};

}  // namespace

ScreenQuad::ScreenQuad(ScreenQuad&& other) noexcept : vertexArray_(other.vertexArray_), buffer_(other.buffer_) {
  other.vertexArray_ = other.buffer_ = 0;
}

ScreenQuad& ScreenQuad::operator=(ScreenQuad&& other) noexcept {
  if (this != &other) {
    Release();
    vertexArray_ = other.vertexArray_;
    buffer_ = other.buffer_;
    other.vertexArray_ = other.buffer_ = 0;
  }
  return *this;
}

ScreenQuad::~ScreenQuad() { ReportIfStillHeld("ScreenQuad", vertexArray_); }

// The locations must match the attribute indices 0 and 1 that Create enables.
const std::vector<ShaderProgram::Attribute>& ScreenQuad::Attributes() {
  static const std::vector<ShaderProgram::Attribute> attributes{{0, "vPosition"}, {1, "vUV"}};
  return attributes;
}

bool ScreenQuad::Create() {
  if (Exists()) return true;
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  // Attribute state is recorded in the bound vertex array, so this binding must precede the
  // attribute calls.
  ScopedVAOBinding vaoBinding(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kVertices, kVertices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // One vertex is 24 bytes: position starts at byte 0 and uv at byte 16, after four 4-byte floats.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // The vertex array remembers the buffer; the array-buffer binding point must be left empty.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void ScreenQuad::Release() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  vertexArray_ = buffer_ = 0;
}

void ScreenQuad::Draw(const char* name) const {
  AnnounceDraw(name);
  // While kept, the array is already bound; the scoped binding below would leave 0 bound and break
  // the next draw of the run.
  if (kept_) {
    glDrawArrays(GL_TRIANGLES, 0, 6);
    return;
  }
  ScopedVAOBinding vaoBinding(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void ScreenQuad::KeepBound(bool keep) const {
  if (keep == kept_) return;
  kept_ = keep;
  glBindVertexArray(keep ? vertexArray_ : 0);
}

}  // namespace gl_kit
