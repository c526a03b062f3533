// Two triangles over clip space with `vPosition` (location 0) and `vUV` (location 1, 0..1 with
// v = 0 at the bottom): every pass draws it once. Move-only, released explicitly.
#pragma once

#include <vector>

#include "gl_kit/gl.h"
#include "gl_kit/shader_program.h"

namespace gl_kit {

class ScreenQuad {
 public:
  ScreenQuad() = default;
  ScreenQuad(const ScreenQuad&) = delete;
  ScreenQuad& operator=(const ScreenQuad&) = delete;
  ScreenQuad(ScreenQuad&& other) noexcept;
  ScreenQuad& operator=(ScreenQuad&& other) noexcept;  // releases what it held
  ~ScreenQuad();

  // The attribute locations the quad's vertex layout needs, for ShaderProgram::Compile.
  static const std::vector<ShaderProgram::Attribute>& Attributes();

  bool Create();
  void Release();
  bool Exists() const { return vertexArray_ != 0; }
  // With the program and targets the caller has bound; `name` labels the draw for the per-draw
  // timing (gl_kit/draw_names.h).
  void Draw(const char* name = nullptr) const;
  // For a run of draws with nothing else in between: the vertex array is bound once, when kept,
  // and the binding emptied once, when no longer kept, instead of both around every draw.
  void KeepBound(bool keep) const;
  // After draws with another vertex array: the binding the quad expects back (its own while kept).
  void RestoreBinding() const { glBindVertexArray(kept_ ? vertexArray_ : 0); }

 private:
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  mutable bool kept_ = false;
};

}  // namespace gl_kit
