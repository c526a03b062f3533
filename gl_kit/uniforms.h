// Typed uniform locations. A pass describes the uniforms it sets as a struct of GLint members
// and one table that names each member as the GLSL text does; the locations are resolved once
// after linking, so a frame sets uniforms by member, never by looking a string up. The tables
// are also what the tests hold against the GLSL texts, so a misspelt name cannot go unnoticed.
#pragma once

#include <cstddef>

#include "gl_kit/gl.h"
#include "gl_kit/shader_program.h"

namespace gl_kit {

template <typename Locations>
struct UniformName {
  const char* name;
  GLint Locations::*location;
};

// Fills every member named in `names`; a uniform the linker optimised away gets -1, which GL
// ignores when it is set.
template <typename Locations, size_t N>
void ResolveUniforms(const ShaderProgram& program, const UniformName<Locations> (&names)[N], Locations* out) {
  for (const UniformName<Locations>& entry : names) out->*entry.location = program.Location(entry.name);
}

// A uniform the program does not have (-1) is not sent at all: GL would ignore it, and every call
// costs the frame time on the host's thread.
inline void SetUniform(GLint location, float value) {
  if (location >= 0) glUniform1f(location, value);
}
inline void SetUniform(GLint location, float x, float y) {
  if (location >= 0) glUniform2f(location, x, y);
}
inline void SetUniform(GLint location, float x, float y, float z, float w) {
  if (location >= 0) glUniform4f(location, x, y, z, w);
}
inline void SetUniformInt(GLint location, int value) {
  if (location >= 0) glUniform1i(location, value);
}
inline void SetUniformInt(GLint location, int x, int y) {
  if (location >= 0) glUniform2i(location, x, y);
}

}  // namespace gl_kit
