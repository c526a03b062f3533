/*
 * Runs one small draw through shaders, texture and framebuffer while LeakSanitizer is told to
 * ignore new allocations, so what the driver keeps from it goes unreported. That body is built
 * only under AddressSanitizer, found by GCC's macro or Clang's feature test; other builds get an
 * empty function. The draw happens once per process, on the first call.
 */
#include "tools/fxhost/sanitizer_warm_up.h"

#if defined(__SANITIZE_ADDRESS__)
#define FXHOST_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FXHOST_LEAK_CHECKS 1
#endif
#endif

#if defined(FXHOST_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>

#include <initializer_list>
#include <utility>

#include "gl_kit/gl.h"
#endif

namespace fxhost {

#if defined(FXHOST_LEAK_CHECKS)

void warmUpDriverForLeakChecks() {
  static bool done = false;
  if (done) return;
  done = true;
  __lsan_disable();
  // Positions come from gl_VertexID, so no vertex buffer is needed: vertices 0, 1 and 2 land on
  // (0,0), (1,0) and (0,1).
  const char* vertex = "#version 410 core\nvoid main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1), 0.0, 1.0); }\n";
  const char* fragment = "#version 410 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  GLuint program = glCreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // An attached shader is only marked here; it goes when the program does.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLuint texture = 0, framebuffer = 0, vertexArray = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glViewport(0, 0, 1, 1);
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Waits for the draw, so its work is done before leak recording resumes.
  glFinish();
  glUseProgram(0);
  glBindVertexArray(0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  glDeleteProgram(program);
  __lsan_enable();
}

#else

void warmUpDriverForLeakChecks() {}

#endif

}  // namespace fxhost
