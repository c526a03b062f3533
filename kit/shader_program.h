// A linked GL program: compiled from vertex and fragment text, released explicitly on the GL
// thread. Move-only; the destructor never calls GL because the context is the host's.
#pragma once

#include <string>
#include <vector>

#include "kit/gl/gl.h"

namespace ffglex {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ShaderProgram(ShaderProgram&& other) noexcept { *this = static_cast<ShaderProgram&&>(other); }
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;

  // On failure writes "Vertex Shader error: " / "Fragment Shader error: " (or the link log) with
  // the GL info log to the debugger output and standard output, keeps nothing and returns false.
  bool Compile(const std::string& vertexText, const std::string& fragmentText);
  void Release();  // harmless when nothing is held

  bool IsReady() const { return program_ != 0; }
  GLuint GetGLID() const { return program_; }

  // Uniform setters for the bound program; an unknown or optimised-away name is ignored. The
  // locations were looked up once after linking, so a frame makes no GL name lookups.
  void Set(const char* name, float value) const;
  void Set(const char* name, float x, float y) const;
  void Set(const char* name, float x, float y, float z, float w) const;
  void SetInt(const char* name, int value) const;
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

// Writes a diagnostic line to the debugger output (where the platform has one) and stdout.
void ReportShaderError(const std::string& message);

}  // namespace ffglex
