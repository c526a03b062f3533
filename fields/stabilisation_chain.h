// The input stabilisation (a temporal smoothing of the input's alpha edges whose output replaces
// the host's input for every later pass of the frame) and the reveal field it feeds, which
// records where the picture moves at the stabilised input's resolution.
#pragma once

#include "fields/pass_services.h"
#include "framework/ping_pong.h"

namespace fx {

class StabilisationChain {
 public:
  // Runs the stabilisation when edge smoothing or the motion reveal needs it, and the reveal pass
  // when the motion reveal is active. Sets frame.frameInput to the new stabilised texture when
  // the stabilisation ran; otherwise the host's input stays the frame input.
  void Run(FrameContext& frame, const PassServices& services, bool motionRevealOn);

  // The newest reveal field for the main pass, or 0 when none exists.
  GLuint RevealField() const;

  // Releases the textures and forgets their sizes and the switching flags.
  void Release();
};

const char* StabilisationFragmentShader();  // null until written
const char* RevealFragmentShader();

}  // namespace fx
