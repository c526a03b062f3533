// The GL state that changes what our draws produce and that hosts do not promise to hand over at
// its default (the contract covers programs, bindings, blending, depth, culling and colour writes;
// real hosts also leave a scissor rectangle from their UI, a stencil test from their compositor,
// sampler objects on the units, ...). One guard lives for the length of a process call: it makes
// sure of each piece the frame relies on and, when the call ends, gives back exactly what it
// found, so the frames are the same whatever the host left set and the host finds its own state
// as it left it. Each piece is read at most once per frame, with glIsEnabled / glGetIntegerv of
// server state (nothing that waits for the GPU, no error query), and only a piece that differs is
// changed: a host that left nothing behind pays just the reads.
//
// Left as the host has it, because it cannot change what we draw:
// - sRGB writes (GL_FRAMEBUFFER_SRGB) act only on sRGB-encoded attachments. Every target of ours
//   is linear (RGBA8 and float), so they change none of our passes. On the host's own target they
//   act only when the host chose an sRGB encoding for it, and then the switch is the host saying
//   how that target stores colour: written through it, our output reaches the host as it intends.
// - Multisample coverage (alpha to coverage, sample coverage and mask, sample shading) acts only on
//   multisampled framebuffers, and all of ours are single-sampled.
// - Depth clamp and polygon offset act on depth, which our draws neither test nor write; clip
//   distances on vertex programs that write them, which ours do not; primitive restart on indexed
//   draws, which we do not make; unpack layout on uploads from memory, which we do not make.
#pragma once

#include <cstdint>

#include "gl_kit/gl.h"

namespace gl_kit {

class HostStateGuard {
 public:
  HostStateGuard();
  ~HostStateGuard();
  HostStateGuard(const HostStateGuard&) = delete;
  HostStateGuard& operator=(const HostStateGuard&) = delete;

  // Call before the frame first samples through `unit`, which must be the active unit: the
  // host's sampler object there would override our textures' filtering and wrapping, so it is set
  // aside until the call ends. Outside a process call (passes driven by tests) it does nothing.
  static void BeforeSampling(unsigned unit);
  // Call before the frame reads pixels back: the pack layout and read clamping the host left
  // would reshape or clamp what we read, so they are at GL's defaults until the call ends.
  static void BeforeReadBack();

 private:
  static constexpr int kSwitchCount = 5;
  static constexpr int kPackParameterCount = 4;
  static constexpr unsigned kSamplerUnits = 32;

  void SetAsideSampler(unsigned unit);
  void UseDefaultReadBack();

  bool switchFoundOn_[kSwitchCount] = {};
  GLint provokingVertexFound_ = 0;
  bool drawBuffer1BlendFoundOn_ = false;
  GLboolean drawBuffer1MaskFound_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};

  uint32_t samplerUnitsChecked_ = 0;
  GLuint samplersFound_[kSamplerUnits] = {};

  bool readBackChecked_ = false;
  GLint packFound_[kPackParameterCount] = {};
  GLint clampReadFound_ = 0;
};

}  // namespace gl_kit
