// The motion field: a low-resolution history of luma changes at the field resolution.
//
//   r  motion history (fades and diffuses)   g  raw motion of this frame
//   b  luma of this frame's input, for the next frame's comparison   a  1
#pragma once

#include "fields/pass_services.h"

namespace fx {

// Afterwards services.fields.motion.Current() is this frame's motion field.
void RunMotionField(const FrameContext& frame, const PassServices& services);

// The share of the motion history kept per frame for the previous frame's time step:
// clamp(motionDecay, 0, 0.999)^(60 × dtPrevious), which is Motion_Decay itself at 60 fps. The
// reveal field fades by the same factor.
float MotionDecay(float motionDecay, float dtPrevious);

const char* MotionFragmentShader();

}  // namespace fx
