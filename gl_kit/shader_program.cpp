/*
 * Compiles vertex and fragment text into a linked program and caches the locations of its active
 * uniforms, so that Location searches a list instead of asking GL. Compile releases the old
 * program first and stores the new one only after linking succeeds, so a failure at either stage
 * or at the link leaves the object empty. Release clears the program name and the cache together,
 * and must run before destruction, since the destructor only reports a program still held.
 */
#include "gl_kit/shader_program.h"

#include <vector>

#include "gl_kit/diagnostics.h"
#include "gl_kit/gl_object_check.h"

namespace gl_kit {
namespace {

// GL counts the terminating zero in the log length and gives 0 when there is no log; the buffer
// then still has one zero byte, so the result is an empty string.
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

// The caller owns the returned shader and must delete it; 0 means nothing is left to delete.
GLuint compileStage(GLenum stage, const std::string& text, const char* errorPrefix) {
  GLuint shader = glCreateShader(stage);
  const GLchar* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  Report(errorPrefix + shaderLog(shader));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    Release();
    program_ = other.program_;
    uniforms_ = std::move(other.uniforms_);
    other.program_ = 0;
    other.uniforms_.clear();
  }
  return *this;
}

ShaderProgram::~ShaderProgram() { ReportIfStillHeld("ShaderProgram", program_); }

bool ShaderProgram::Compile(const std::string& vertexText, const std::string& fragmentText,
                            const std::vector<Attribute>& attributes) {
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
  // Bound locations take effect only at link time, so this must precede glLinkProgram.
  for (const Attribute& attribute : attributes) glBindAttribLocation(program, attribute.location, attribute.name);
  glLinkProgram(program);
  // The linked program no longer needs its shaders. GL keeps a deleted shader alive while it is
  // attached, so detaching first lets the deletes below free them.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    Report("Program link error: " + programLog(program));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  // Reads program_, so it must follow the assignment above.
  cacheUniformLocations();
  return true;
}

void ShaderProgram::cacheUniformLocations() {
  GLint count = 0, maxLength = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
  // The reported maximum includes the terminating zero, so the longest name fits without being
  // cut.
  std::vector<GLchar> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1), '\0');
  uniforms_.clear();
  uniforms_.reserve(static_cast<size_t>(count));
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                       name.data());
    std::string uniformName(name.data(), static_cast<size_t>(length));
    // Arrays are reported as "name[0]"; callers address them by their plain name.
    const size_t bracket = uniformName.find('[');
    if (bracket != std::string::npos) uniformName.resize(bracket);
    // The lookup uses the name as GL reported it, not the shortened copy: "weights[0]" is stored
    // as "weights" with the location of element 0. Members of uniform blocks have no location (-1)
    // and are left out.
    const GLint location = glGetUniformLocation(program_, name.data());
    if (location >= 0) uniforms_.push_back({std::move(uniformName), location});
  }
}

GLint ShaderProgram::Location(const char* name) const {
  for (const Uniform& uniform : uniforms_)
    if (uniform.name == name) return uniform.location;
  return -1;
}

void ShaderProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  uniforms_.clear();
}


}  // namespace gl_kit
