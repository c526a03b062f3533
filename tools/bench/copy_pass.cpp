/*
 * Draws a texture into a framebuffer unchanged, by way of a small shader program and a single
 * triangle. create builds the program and an empty vertex array and must succeed before draw is
 * called; draw only uses what create stored. The GL context must be current for both, and for the
 * destructor, which deletes those objects.
 */
#include "tools/bench/copy_pass.h"

#include <vector>

namespace bench {
namespace {

// One triangle covering the viewport, its corners made from the vertex index, so no vertex buffer
// is needed and no pixel is shaded twice along a diagonal.
const char kVertex[] =
    "#version 410 core\n"
    "uniform vec2 contentScale;\n"
    "out vec2 uv;\n"
    "void main() {\n"
    "  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  uv = corner * contentScale;\n"
    "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

const char kFragment[] =
    "#version 410 core\n"
    "uniform sampler2D source;\n"
    "in vec2 uv;\n"
    "out vec4 colour;\n"
    "void main() { colour = texture(source, uv); }\n";

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminator. Keeping at least one zeroed character makes an
  // absent log read as an empty string.
  std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

}  // namespace

// Also cleans up after a create that failed halfway, since that leaves program_ set.
CopyPass::~CopyPass() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (program_) glDeleteProgram(program_);
}

bool CopyPass::create(std::string* error) {
  program_ = glCreateProgram();
  const struct {
    GLenum type;
    const char* source;
    const char* name;
  } stages[] = {{GL_VERTEX_SHADER, kVertex, "vertex"}, {GL_FRAGMENT_SHADER, kFragment, "fragment"}};
  for (const auto& stage : stages) {
    GLuint shader = glCreateShader(stage.type);
    glShaderSource(shader, 1, &stage.source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
      *error = std::string("copy pass ") + stage.name + " shader: " + shaderLog(shader);
      // A shader that failed to compile was not attached, so deleting the program would not
      // release it.
      glDeleteShader(shader);
      return false;
    }
    glAttachShader(program_, shader);
    // Attached, the shader lives as long as the program.
    glDeleteShader(shader);
  }
  glLinkProgram(program_);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    *error = "copy pass program: " + programLog(program_);
    return false;
  }
  // Uniform locations exist only after a successful link.
  scaleLocation_ = glGetUniformLocation(program_, "contentScale");
  // glUniform1i acts on the program in use, so it has to be bound first. The sampler keeps unit 0
  // from here on, and draw need not set it again.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "source"), 0);
  glUseProgram(0);
  // A core context draws nothing without a vertex array bound, even with no attributes.
  glGenVertexArrays(1, &vertexArray_);
  return true;
}

// Samples only the w by h corner of an hw by hh texture and stretches it over the vw by vh
// viewport. With w 960 and hw 1024 the scale is 0.9375, so uv.x runs from 0 at the left edge to
// 0.9375 at the right. Blending, depth and scissor state are used as the caller left them.
void CopyPass::draw(GLuint texture, int w, int h, int hw, int hh, GLuint framebuffer, int vw, int vh) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, vw, vh);
  glUseProgram(program_);
  glUniform2f(scaleLocation_, static_cast<float>(w) / static_cast<float>(hw),
              static_cast<float>(h) / static_cast<float>(hh));
  // Binds to the active texture unit, which must be unit 0 for the sampler to see this texture.
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Bindings go back to zero, not to what the caller had, and the viewport stays as set above.
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bench
