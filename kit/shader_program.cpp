/*
 * Compiles and links a program from two shader texts and sets its uniforms by name. Compile drops
 * the previous program first and stores the new name only after a successful link, so IsReady is
 * false after a failure. The setters find the location in program_ but write to the program
 * currently in use, so this one must be bound before they are called. Errors go through
 * ReportShaderError.
 */
#include "kit/shader_program.h"

#include <cstdio>
#include <vector>

#include "kit/debug_output.h"

namespace ffglex {
namespace {

// The length includes the terminating zero and is 0 without a log; at least one zero byte is kept,
// so reading the buffer as a string stays valid.
std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

// On success the caller must delete the shader; on failure it is already deleted and 0 is
// returned.
GLuint compileStage(GLenum stage, const std::string& text, const char* errorPrefix) {
  GLuint shader = glCreateShader(stage);
  const GLchar* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  ReportShaderError(errorPrefix + shaderLog(shader));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    program_ = other.program_;
    other.program_ = 0;
  }
  return *this;
}

bool ShaderProgram::Compile(const std::string& vertexText, const std::string& fragmentText) {
  Release();
  GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexText, "Vertex Shader error: ");
  if (!vertex) return false;
  GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentText, "Fragment Shader error: ");
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // The quad's attributes sit at fixed locations; bind them for texts that do not say so.
  glBindAttribLocation(program, 0, "vPosition");
  glBindAttribLocation(program, 1, "vUV");
  // Attribute locations are fixed by the link, so the bindings above have no effect if moved after
  // it.
  glLinkProgram(program);
  // Detached and deleted on both outcomes of the link, so the failure path below has only the
  // program to delete.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    ReportShaderError("Program link error: " + programLog(program));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

void ShaderProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

// A name without an active uniform gives location -1, which glUniform calls silently ignore.
void ShaderProgram::Set(const char* name, float value) const {
  glUniform1f(glGetUniformLocation(program_, name), value);
}

void ShaderProgram::Set(const char* name, float x, float y) const {
  glUniform2f(glGetUniformLocation(program_, name), x, y);
}

void ShaderProgram::Set(const char* name, float x, float y, float z, float w) const {
  glUniform4f(glGetUniformLocation(program_, name), x, y, z, w);
}

// Integer and sampler uniforms need this setter: GL raises an error and leaves the value unchanged
// when glUniform1f is used on them.
void ShaderProgram::SetInt(const char* name, int value) const {
  glUniform1i(glGetUniformLocation(program_, name), value);
}

void ReportShaderError(const std::string& message) {
  const std::string line = message + "\n";
  WriteDebuggerOutput(line.c_str());
  std::fputs(line.c_str(), stdout);
  // Flushed so that the message appears at once even when standard output is buffered.
  std::fflush(stdout);
}

}  // namespace ffglex
