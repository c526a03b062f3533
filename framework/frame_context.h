// What one host frame knows after its first steps: the input, the sizes, the clocks and the
// parameter values the internal passes read. Built once per frame on the stack; passes read it.
#pragma once

#include "framework/frame_sizes.h"
#include "kit/gl/gl.h"

namespace fx {

struct FrameContext {
  // Input 0 as the host gave it.
  GLuint hostInput = 0;
  int inputWidth = 0, inputHeight = 0;
  int inputHardwareWidth = 0, inputHardwareHeight = 0;
  float maxU = 1.0f, maxV = 1.0f;  // the content's share of the host texture
  // The texture every pass samples as `inputTexture`: the stabilised input once the
  // stabilisation ran this frame, else the host's.
  GLuint frameInput = 0;

  Size field;
  float fieldTexelX = 0.0f, fieldTexelY = 0.0f;

  GLint hostViewport[4] = {0, 0, 0, 0};
  float renderScale = 1.0f;
  Size internal;

  double hostTime = 0.0;
  float dtPrevious = 1.0f / 60.0f;  // the step the temporal passes before the physics use
  float dt = 1.0f / 60.0f;          // this frame's step, once updated

  // The host's bar phase and the beat clock as the passes before the main pass see it.
  float barPhase = 0.0f;
  float beatClockBeforeMain = 0.0f;

  // Framework parameter values (their fixed defaults when the effect did not declare them).
  float maskSource = 0.0f;
  float scope = 1.0f;
  float lumaKey = 0.12f;
  float edgeSmooth = 0.8f;
  float inertia = 1.0f;
  float motionMode = 0.0f;
  float motion = 1.0f;
  float motionSensitivity = 0.6f;
  float motionDecay = 0.92f;
  bool motionParametersDeclared = false;
};

}  // namespace fx
