// The mask field: the body separated from the background (by alpha, a luma key, or the whole
// frame), condensed into the 480-texel field with two blurs and smoothed over time.
#pragma once

#include "fields/pass_services.h"

namespace fx {

// Mask pass, horizontal and vertical blur, field smoothing. Afterwards
// services.fields.smoothedMask.Current() is this frame's mask field.
void RunMaskField(const FrameContext& frame, const PassServices& services);

const char* MaskFragmentShader();  // null until written
const char* BlurFragmentShader();
const char* FieldSmoothingFragmentShader();

}  // namespace fx
