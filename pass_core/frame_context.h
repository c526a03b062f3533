// What one host frame knows after its first steps: the input, the sizes, the clocks and the
// parameter values the passes read, and the fields the passes have produced so far. Built once
// per frame on the stack; each pass reads what the passes before it published.
#pragma once

#include "gl_kit/gl.h"
#include "pass_core/frame_fields.h"
#include "pass_core/frame_sizes.h"
#include "pass_core/framework_values.h"
#include "pass_core/host_target.h"

namespace pass_core {

struct FrameContext {
  // Input 0 as the host gave it.
  GLuint hostInput = 0;
  int inputWidth = 0, inputHeight = 0;
  int inputHardwareWidth = 0, inputHardwareHeight = 0;
  float maxU = 1.0f, maxV = 1.0f;  // the content's share of the host texture

  Size field;
  float fieldTexelX = 0.0f, fieldTexelY = 0.0f;

  HostTarget host;
  float renderScale = 1.0f;
  Size internal;

  double hostTime = 0.0;
  float dtPrevious = 1.0f / 60.0f;  // the step the temporal passes before the physics use
  float dt = 1.0f / 60.0f;          // this frame's step, once updated

  // The host's bar phase and the beat clock as the passes before the main pass see it.
  float barPhase = 0.0f;
  float beatClockBeforeMain = 0.0f;

  // The framework parameters' values this frame (their fixed defaults when the effect did not
  // declare them), and whether the framework declared its motion parameters.
  FrameworkValues params;
  bool motionParametersDeclared = false;

  // The fields the passes that run this frame read, gathered before the first pass draws: a pass
  // makes an output that is not always needed (the effect image) only when some pass asks for it.
  FieldSet demanded;

  // Set by a pass that cannot draw this frame (why, for the host's log); the frame fails.
  const char* refusal = nullptr;

  // The sizes the targets follow this frame.
  FrameSizes Sizes() const {
    return {field, internal, Size{host.Width(), host.Height()}, Size{inputHardwareWidth, inputHardwareHeight},
            renderScale};
  }

  // The fields as the passes publish them; 0 while a field does not exist. The frame input is
  // the texture every pass samples as `inputTexture`: the stabilised input once the
  // stabilisation ran this frame, else the host's.
  FieldTable fields;
};

}  // namespace pass_core
