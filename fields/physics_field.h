// The body physics field: the body's velocity from the mask's optical flow and an inertial
// spring driven by it (rg velocity, ba spring displacement).
#pragma once

#include "fields/pass_services.h"

namespace fx {

// The two physics draws, with this frame's time step (frame.dt). Afterwards
// services.fields.physics.Current() is this frame's physics field.
void RunPhysicsField(const FrameContext& frame, const PassServices& services);

const char* PhysicsFragmentShader();

}  // namespace fx
