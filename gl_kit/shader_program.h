// A linked GL program: compiled from vertex and fragment text, released explicitly on the GL
// thread. Move-only; the destructor never calls GL because the context is the host's.
#pragma once

#include <string>
#include <vector>

#include "gl_kit/gl.h"

namespace gl_kit {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ShaderProgram(ShaderProgram&& other) noexcept { *this = static_cast<ShaderProgram&&>(other); }
  // Releases the program this one held before taking over the other's.
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ~ShaderProgram();

  // A vertex attribute the linker must place at a fixed location (the caller's vertex layout).
  struct Attribute {
    GLuint location;
    const char* name;
  };

  // On failure reports "Vertex Shader error: " / "Fragment Shader error: " (or the link log) with
  // the GL info log through the diagnostics channel, keeps nothing and returns false.
  bool Compile(const std::string& vertexText, const std::string& fragmentText,
               const std::vector<Attribute>& attributes = {});
  void Release();  // harmless when nothing is held

  bool IsReady() const { return program_ != 0; }
  GLuint GetGLID() const { return program_; }

  // -1 when the program has no active uniform of that name.
  GLint Location(const char* name) const;

 private:
  struct Uniform {
    std::string name;
    GLint location;
  };
  void cacheUniformLocations();

  GLuint program_ = 0;
  std::vector<Uniform> uniforms_;
};

}  // namespace gl_kit
