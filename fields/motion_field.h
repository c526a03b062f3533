// The motion field: a low-resolution history of luma changes at the field resolution.
#pragma once

#include "fields/pass_services.h"

namespace fx {

// Afterwards services.fields.motion.Current() is this frame's motion field.
void RunMotionField(const FrameContext& frame, const PassServices& services);

const char* MotionFragmentShader();  // null until written

}  // namespace fx
