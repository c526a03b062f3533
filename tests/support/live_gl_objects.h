// GL objects of every kind alive in the current context, to prove a call created or released
// none: textures, framebuffers, programs, queries, buffers and vertex arrays.
#pragma once

#include "gl_kit/gl.h"

inline int LiveGLObjects() {
  int count = 0;
  // Names are handed out from 1 up and reused; a test's context never gets near this many.
  for (GLuint name = 1; name < 4096; ++name)
    count += glIsTexture(name) + glIsFramebuffer(name) + glIsProgram(name) + glIsQuery(name) + glIsBuffer(name) +
             glIsVertexArray(name);
  return count;
}
