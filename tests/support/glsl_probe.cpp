/*
 * Draws a fragment program over a float target and returns its pixels, using one GL context and
 * one quad shared by the whole process. A probe only stores program text, uniforms and textures;
 * GL work waits until render, which builds the program, makes the target, uploads the textures,
 * sets the uniforms, draws and reads back. The GL objects of a draw are deleted before it returns,
 * so draws share nothing but the context and the quad. Failures on the way are reported to gtest
 * and give NaN pixels.
 */
#include "tests/support/glsl_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ffgl_kit/qs_plugin.h"
#include "gl_kit/gl.h"
#include "shaders/shader_library.h"
#include "tests/support/program_text.h"
#include "tools/fxhost/gl_context.h"

namespace probe {
namespace {

// When context is null, error tells why and the two GL names stay 0.
struct Context {
  std::unique_ptr<fxhost::GLContext> context;
  std::string error;
  GLuint vertexArray = 0;
  GLuint buffer = 0;
};

// The static is filled on the first call and kept until the process ends. A failed creation is
// kept as well, so later calls report the same error without trying again.
Context& SharedContext() {
  static Context shared = [] {
    Context c;
    c.context = fxhost::GLContext::create(&c.error);
    if (!c.context) return c;
    // The kit's full-screen quad: two triangles, vPosition at 0, vUV at 1 (v = 0 at the bottom).
    const float vertices[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, -1, 0, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    glGenVertexArrays(1, &c.vertexArray);
    glBindVertexArray(c.vertexArray);
    glGenBuffers(1, &c.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, c.buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    // Each vertex is four floats, 16 bytes: the position comes first and the UV starts 8 bytes in.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return c;
  }();
  return shared;
}

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating null and is 0 when there is no log. At least one
  // character is kept so that &log[0] is always a real place to write.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, &log[0]);
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, &log[0]);
  return log;
}

// Compiles and links; 0 (and a gtest failure) when that fails.
GLuint BuildProgram(const std::string& fragmentText) {
  const char* sources[] = {ffgl_kit::Plugin::kVertexShader, fragmentText.c_str()};
  const GLenum stages[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
  GLuint program = glCreateProgram();
  GLuint shaders[2] = {0, 0};
  bool ok = true;
  // Stops at the first stage that fails, which leaves the other entry of shaders at 0 for the
  // clean-up below.
  for (int s = 0; s < 2 && ok; ++s) {
    shaders[s] = glCreateShader(stages[s]);
    glShaderSource(shaders[s], 1, &sources[s], nullptr);
    glCompileShader(shaders[s]);
    GLint compiled = 0;
    glGetShaderiv(shaders[s], GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
      ADD_FAILURE() << (s == 0 ? "vertex" : "fragment") << " shader does not compile:\n" << ShaderLog(shaders[s]);
      ok = false;
    } else {
      glAttachShader(program, shaders[s]);
    }
  }
  if (ok) {
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      ADD_FAILURE() << "program does not link:\n" << ProgramLog(program);
      ok = false;
    }
  }
  // Deleting a shader that is still attached only marks it; GL frees it together with the program.
  // The shaders can therefore go here whether or not the link worked.
  for (GLuint shader : shaders)
    if (shader) glDeleteShader(shader);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// NaN compares unequal to everything, itself included, so an equality check on a failed draw
// cannot pass by accident.
std::vector<Vec4> Failed(size_t count) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return std::vector<Vec4>(count, Vec4{nan, nan, nan, nan});
}

}  // namespace

Texture Texture::Solid(Vec4 value, int width, int height) {
  return Make(width, height, [&](int, int) { return value; });
}

// Callable before anything else, since it creates the context when there is none yet. `error` may
// be null; otherwise it is overwritten, with an empty text on success.
bool HaveGL(std::string* error) {
  Context& c = SharedContext();
  if (error) *error = c.error;
  return c.context != nullptr;
}

// A uniform that is never set reads as zero, and a zero maxUV would put every i_uv at the origin.
GlslProbe::GlslProbe(std::string head) : head_(std::move(head)) { setVec2("maxUV", 1.0f, 1.0f); }

GlslProbe GlslProbe::SafeMath() { return GlslProbe(KitPrefix() + shaders::SafeMath()); }

GlslProbe GlslProbe::Library(const std::string& extra) {
  return GlslProbe(LibraryProgram(SwitchBlock(Switches{}), extra));
}

// The target is one pixel high with one pixel per expression: three expressions give a 3 x 1 draw,
// and the pixel centred at x = 2.5 holds the third.
std::vector<Vec4> GlslProbe::eval(const std::vector<std::string>& expressions) {
  return render(head_ + ExpressionMain(expressions), static_cast<int>(expressions.size()), 1);
}

void GlslProbe::setFloat(const std::string& name, float v) { uniforms_[name] = {Uniform::kFloat, {v, 0, 0, 0}, 0}; }
void GlslProbe::setVec2(const std::string& name, float x, float y) {
  uniforms_[name] = {Uniform::kVec2, {x, y, 0, 0}, 0};
}
void GlslProbe::setVec4(const std::string& name, Vec4 v) { uniforms_[name] = {Uniform::kVec4, v, 0}; }
void GlslProbe::setInt(const std::string& name, int v) { uniforms_[name] = {Uniform::kInt, {}, v}; }
// Keeps a copy of the texels, so the caller's texture may go away before the draw. Setting the
// same sampler again replaces its unit and its texture.
void GlslProbe::setTexture(const std::string& sampler, int unit, const Texture& texture) {
  textures_[sampler] = {unit, texture};
}

std::vector<Vec4> GlslProbe::render(const std::string& program, int width, int height) {
  const size_t count = static_cast<size_t>(width * height);
  std::string error;
  if (!HaveGL(&error)) {
    ADD_FAILURE() << "no GL context: " << error;
    return Failed(count);
  }
  // Built before any other GL object of this draw exists, so a failure can return with nothing to
  // release.
  const GLuint id = BuildProgram(program);
  if (!id) return Failed(count);

  GLuint target = 0;
  glGenTextures(1, &target);
  glBindTexture(GL_TEXTURE_2D, target);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_NEAREST));
  glBindTexture(GL_TEXTURE_2D, 0);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);

  // Inputs are bound after the target is made, which goes through unit 0 itself.
  std::vector<GLuint> textures;
  // Uploaded afresh for every draw. The map runs in order of sampler name, so if two samplers name
  // the same unit, the later name's texture is the one both read.
  for (const auto& [sampler, binding] : textures_) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(binding.unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), binding.texture.width, binding.texture.height, 0,
                 GL_RGBA, GL_FLOAT, binding.texture.rgba.data());
    // Neither filter uses mipmaps, so level 0 alone makes the texture complete.
    const GLint filter = static_cast<GLint>(binding.texture.linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // A read outside 0..1 gets the nearest edge texel instead of wrapping round to the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    textures.push_back(texture);
  }
  glActiveTexture(GL_TEXTURE0);

  // Starts as NaN, so an incomplete target returns that without further steps.
  std::vector<Vec4> values = Failed(count);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    ADD_FAILURE() << "RGBA32F target incomplete";
  } else {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // glUniform calls act on the program in use, so this has to come before all of them.
    glUseProgram(id);
    // Filled in from the target's size unless the test set its own. If the program has no such
    // uniform, the location is -1, which GL ignores.
    if (!uniforms_.count("resolution"))
      glUniform2f(glGetUniformLocation(id, "resolution"), static_cast<float>(width), static_cast<float>(height));
    for (const auto& [name, u] : uniforms_) {
      const GLint location = glGetUniformLocation(id, name.c_str());
      if (location < 0) continue;
      switch (u.kind) {
        case Uniform::kFloat: glUniform1f(location, u.value[0]); break;
        case Uniform::kVec2: glUniform2f(location, u.value[0], u.value[1]); break;
        case Uniform::kVec4: glUniform4f(location, u.value[0], u.value[1], u.value[2], u.value[3]); break;
        case Uniform::kInt: glUniform1i(location, u.integer); break;
      }
    }
    for (const auto& [sampler, binding] : textures_) {
      const GLint location = glGetUniformLocation(id, sampler.c_str());
      if (location >= 0) glUniform1i(location, binding.unit);
    }
    glBindVertexArray(SharedContext().vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glUseProgram(0);
    // Vec4 is four packed floats, so the vector's storage takes the RGBA pixels directly, bottom
    // row first. This must happen while the framebuffer is still bound.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, values.data());
    // GL holds an error until it is asked for, so one check here covers the uploads, the uniforms,
    // the draw and the read-back.
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
      ADD_FAILURE() << "GL error 0x" << std::hex << glError;
      values = Failed(count);
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &target);
  // Leaves units 0 to 15 without a 2D texture, so the next draw cannot read an input of this one.
  for (size_t unit = 0; unit < 16; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  glDeleteProgram(id);
  return values;
}

}  // namespace probe
