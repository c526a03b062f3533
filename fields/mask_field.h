// The mask field: the body separated from the background (by alpha, a luma key, or the whole
// frame), condensed into the 480-texel field with two blurs and smoothed over time.
//
//   r  body mask (coverage 0..1)     g  small blur of the mask (sigma 2 texels)
//   b  large blur (sigma about 12)   a  luma of the input weighted by its alpha
#pragma once

#include "fields/pass_services.h"

namespace fx {

// Mask pass, horizontal and vertical blur, field smoothing. Afterwards
// services.fields.smoothedMask.Current() is this frame's mask field.
void RunMaskField(const FrameContext& frame, const PassServices& services);

// The `maskMode` the mask pass gets: 2 (whole frame) when Scope is "Full Frame", else the
// Mask_Source option (0 alpha, 1 luma key).
float MaskMode(const FrameContext& frame);

// The share of last frame's value an Edge_Smooth temporal filter keeps per frame, for the
// previous frame's time step: (0.9 × edgeSmooth)^(60 × dtPrevious), so the smoothing looks the
// same at any frame rate (0.9 at 60 fps for Edge_Smooth 1).
float EdgeRetention(float edgeSmooth, float dtPrevious);

const char* MaskFragmentShader();
const char* BlurFragmentShader();
const char* FieldSmoothingFragmentShader();

}  // namespace fx
