// What the host had bound when the frame began: its framebuffers and its viewport. Every pass
// that draws into a target of its own gives both back together when it is done, so no pass
// depends on another to put the host's viewport back.
#pragma once

#include "gl_kit/gl.h"

namespace pass_core {

struct HostTarget {
  GLint viewport[4] = {0, 0, 0, 0};
  GLint drawFramebuffer = 0;
  GLint readFramebuffer = 0;

  // Reads the host's bindings; once, at the start of the frame.
  void Capture() {
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  }

  // Binds the host's framebuffers and viewport again.
  void Restore() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    RestoreDraw();
  }
  // The draw framebuffer and viewport only: passes bind nothing for reading.
  void RestoreDraw() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    RestoreViewport();
  }
  void RestoreViewport() const { glViewport(viewport[0], viewport[1], viewport[2], viewport[3]); }

  // During a run of off-screen passes (OffScreenRun) each pass's target stays bound after it and
  // the next pass binds only what differs; the host's target comes back once, when the run ends.
  // The same holds for the program a pass draws with.
  static constexpr GLuint kProgramUnknown = ~0u;  // whatever was current when the run began
  struct Held {
    bool on = false;
    GLuint framebuffer = 0;
    int width = -1, height = -1;
    GLuint program = kProgramUnknown;
  };
  mutable Held held;

  int Width() const { return viewport[2]; }
  int Height() const { return viewport[3]; }
};

}  // namespace pass_core
