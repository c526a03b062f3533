// The displacement reach: for each block of 8 x 8 field texels, the largest spring displacement
// the output stage's inertia low-pass can read from a pixel in that block. Where it is too small
// to show, the low-pass is known to be zero without reading the physics field nine times per pixel.
#pragma once

#include "fields/block_max_field.h"
#include "framework/pass_core/frame_pass.h"

namespace fx {

class DisplacementReachPass : public FramePass {
 public:
  bool Initialise(const PassBuilder& builder) override { return blocks_.Initialise(builder); }
  bool EnsureTargets(const FrameContext& frame, bool* recreated) override {
    return blocks_.EnsureTargets(frame.field, recreated);
  }
  // Reads frame.physicsField; publishes frame.displacementReach.
  void Run(FrameContext& frame) override;
  void Release() override { blocks_.Release(); }

 private:
  BlockMaxField blocks_;
};

// Field texels the low-pass disc reaches from its centre along x and y (its radius, 0.04 of the
// picture's height, plus the filtered read's neighbour and a margin), for a field of `field`
// texels under a picture of `internal` pixels.
Size DisplacementReachRadius(Size field, Size internal);

}  // namespace fx
