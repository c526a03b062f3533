// Small GL helpers for the tests: a program that links, and GL objects that clean up after
// themselves.
#pragma once

#include <string>
#include <vector>

#include "gl_kit/gl.h"

namespace fxhost {

// Buffer targets gl_kit/gl.h leaves out, from the GL tables.
constexpr GLenum kDrawIndirectBuffer = 0x8F3F;
constexpr GLenum kPixelPackBuffer = 0x88EB;
constexpr GLenum kPixelUnpackBuffer = 0x88EC;
constexpr GLenum kTransformFeedbackBuffer = 0x8C8E;
constexpr GLenum kUniformBuffer = 0x8A11;
constexpr GLenum kFuncSubtract = 0x800A;
constexpr GLenum kMax = 0x8008;

// The shaders only fill the two stages that linking needs; nothing is drawn with them. The caller
// owns the returned name, which GLObjects::program() records for deletion.
inline GLuint linkedProgram() {
  const char* vs = "#version 410 core\nvoid main() { gl_Position = vec4(0.0); }\n";
  const char* fs = "#version 410 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  GLuint program = glCreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // A shader attached to a program is only marked by this call and lives on until the program
    // goes, so the link below still works and glDeleteProgram later frees both.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  return program;
}

// Names made during one test case, deleted when it ends.
struct GLObjects {
  std::vector<GLuint> textures, buffers, vertexArrays, framebuffers, programs;

  GLuint texture() { return make(textures, glGenTextures); }
  GLuint buffer() { return make(buffers, glGenBuffers); }
  GLuint vertexArray() { return make(vertexArrays, glGenVertexArrays); }
  GLuint framebuffer() { return make(framebuffers, glGenFramebuffers); }
  GLuint program() { return programs.emplace_back(linkedProgram()); }

  // Runs GL calls, so the context must still be current. A list that stayed empty passes a count
  // of 0, which GL accepts and ignores.
  ~GLObjects() {
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    glDeleteVertexArrays(static_cast<GLsizei>(vertexArrays.size()), vertexArrays.data());
    glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
    for (GLuint p : programs) glDeleteProgram(p);
  }

 private:
  // Gen is whichever glGen function the caller passes. The name is returned by value, so it stays
  // valid when the vector grows.
  template <typename Gen>
  static GLuint make(std::vector<GLuint>& names, Gen gen) {
    GLuint name = 0;
    gen(1, &name);
    return names.emplace_back(name);
  }
};

}  // namespace fxhost
