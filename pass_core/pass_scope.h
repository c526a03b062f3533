// What every pass needs around its draw: its target bound for drawing with a viewport of the
// target's size, the host's target back afterwards, and the texture units it bound emptied again.
#pragma once

#include <cstdint>

#include "gl_kit/host_state_guard.h"
#include "gl_kit/render_target.h"
#include "gl_kit/scoped_bindings.h"
#include "gl_kit/screen_quad.h"
#include "pass_core/frame_sizes.h"
#include "pass_core/host_target.h"

namespace pass_core {

// Binds `target` as the draw framebuffer with a viewport of its size; the host's framebuffer and
// viewport come back at the end of the scope, or at the end of the off-screen run holding them.
class TargetScope {
 public:
  TargetScope(const gl_kit::RenderTarget& target, const HostTarget& host)
      : TargetScope(target.GetFramebuffer(), Size{target.GetWidth(), target.GetHeight()}, host) {}
  // A framebuffer whose attachments are all `size`, or of which a pass draws only the part
  // `size` from the origin.
  TargetScope(GLuint framebuffer, Size size, const HostTarget& host) : host_(host) {
    HostTarget::Held& held = host_.held;
    if (!held.on || held.framebuffer != framebuffer) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    if (!held.on || held.width != size.width || held.height != size.height)
      glViewport(0, 0, size.width, size.height);
    held.framebuffer = framebuffer;
    held.width = size.width;
    held.height = size.height;
  }
  ~TargetScope() {
    if (!host_.held.on) host_.RestoreDraw();
  }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  const HostTarget& host_;
};

// Makes `program` current for a pass's draws. Outside an off-screen run no program is current
// at the end of the scope, as the host expects; within one the program stays current and the next
// pass switches only to a different one, and the run leaves none current when it ends.
class ProgramScope {
 public:
  ProgramScope(const gl_kit::ShaderProgram& program, const HostTarget& host) : host_(host) {
    HostTarget::Held& held = host_.held;
    const GLuint name = program.GetGLID();
    if (!held.on || held.program != name) glUseProgram(name);
    held.program = name;
  }
  ~ProgramScope() {
    if (!host_.held.on) glUseProgram(0);
  }
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;

 private:
  const HostTarget& host_;
};

// Binds 2D textures to texture units; every unit it touched is emptied at the end of the scope
// and unit 0 is left active, as the host expects. A sampler object the host left on a unit is
// set aside the first time the frame binds there (HostStateGuard). In between, the active unit
// is the one bound last: nothing may create a render target inside the scope (creation binds on
// the active unit).
class TextureUnits {
 public:
  TextureUnits() = default;
  TextureUnits(const TextureUnits&) = delete;
  TextureUnits& operator=(const TextureUnits&) = delete;
  ~TextureUnits() { UnbindAll(); }

  void Bind(unsigned unit, GLuint texture) {
    if (unit != active_) glActiveTexture(GL_TEXTURE0 + unit);
    active_ = unit;
    gl_kit::HostStateGuard::BeforeSampling(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    bound_ |= 1u << unit;
  }

  // From the highest unit down, so the walk ends on unit 0 and the unit bound last, usually the
  // highest, needs no switch to begin with.
  void UnbindAll() {
    for (unsigned unit = 32; unit-- > 0;) {
      if (!(bound_ & (1u << unit))) continue;
      if (unit != active_) glActiveTexture(GL_TEXTURE0 + unit);
      active_ = unit;
      glBindTexture(GL_TEXTURE_2D, 0);
    }
    bound_ = 0;
    if (active_ != 0) glActiveTexture(GL_TEXTURE0);
    active_ = 0;
  }

 private:
  uint32_t bound_ = 0;
  unsigned active_ = 0;  // unit 0 is active when a scope begins
};

// A run of off-screen passes: within it, targets, programs and the screen quad stay bound from one pass to
// the next instead of being given back after each, which saves five GL calls or more a pass. The
// host's framebuffers and viewport and an empty vertex array binding come back when it ends.
// Nothing within the run may draw into the host's target or bind another vertex array.
class OffScreenRun {
 public:
  OffScreenRun(const HostTarget& host, const gl_kit::ScreenQuad& quad) : host_(host), quad_(quad) {
    // The host's framebuffer is bound; no pass viewport is yet.
    host_.held = HostTarget::Held{true, static_cast<GLuint>(host_.drawFramebuffer), -1, -1, HostTarget::kProgramUnknown};
    quad_.KeepBound(true);
  }
  ~OffScreenRun() {
    if (host_.held.program != HostTarget::kProgramUnknown) glUseProgram(0);
    quad_.KeepBound(false);
    host_.held = HostTarget::Held{};
    host_.Restore();
  }
  OffScreenRun(const OffScreenRun&) = delete;
  OffScreenRun& operator=(const OffScreenRun&) = delete;

 private:
  const HostTarget& host_;
  const gl_kit::ScreenQuad& quad_;
};

// Clears a target to transparent black; the host's target is bound again afterwards.
inline void ClearTarget(const gl_kit::RenderTarget& target, const HostTarget& host) {
  TargetScope scope(target, host);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace pass_core
