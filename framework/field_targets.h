// The analysis field targets, all 480 texels wide and RGBA16F, created and recreated together
// whenever the field size changes.
#pragma once

#include "framework/frame_sizes.h"
#include "framework/ping_pong.h"

namespace fx {

struct FieldTargets {
  ffglex::RenderTarget rawA;   // the mask pass writes it; the vertical blur writes the raw field back
  ffglex::RenderTarget rawB;   // horizontal blur scratch
  PingPong smoothedMask;       // what everybody reads as the mask field
  PingPong motion;             // only with the motion field on
  PingPong physics;            // body velocity and spring displacement
  PingPong springVelocity;     // shares the physics index
  Size size;                   // of the last complete creation; 0 × 0 while incomplete

  // Recreates the whole group when the size changed or part of it is missing. A partly created
  // group counts as absent (size 0 × 0), so no pass ever runs against a missing target. Returns
  // false when a creation failed; `recreated` tells whether the targets are new.
  bool Ensure(Size fieldSize, bool motionFieldOn, bool* recreated);
  void Release();

 private:
  bool complete(bool motionFieldOn) const;
};

}  // namespace fx
