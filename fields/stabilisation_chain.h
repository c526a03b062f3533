// The input stabilisation (a temporal smoothing of the input's alpha edges whose output replaces
// the host's input for every later pass of the frame) and the reveal field it feeds, which
// records where the picture moves at the stabilised input's resolution.
//
//   reveal field: r motion history, g raw motion of this frame, b 0, a 1; it covers the whole
//   allocated input texture, so it is read at input-texture coordinates (uv × maxUV).
#pragma once

#include "fields/pass_services.h"
#include "framework/ping_pong.h"

namespace fx {

class StabilisationChain {
 public:
  // Runs the stabilisation when edge smoothing or the motion reveal needs it, and the reveal pass
  // when the motion reveal is active. Sets frame.frameInput to the new stabilised texture when
  // the stabilisation ran; otherwise the host's input stays the frame input. When its textures
  // cannot be created the frame goes on with the host's input and the next frame tries again.
  void Run(FrameContext& frame, const PassServices& services, bool motionRevealOn);

  // The newest reveal field for the main pass, or 0 when none exists.
  GLuint RevealField() const;

  // Releases the textures and forgets their sizes and the switching flags.
  void Release();

  // Whether the motion reveal is active for these parameter values: the framework declared its
  // motion parameters, Motion_Mode is "Motion" and Motion is above 0.001.
  static bool RevealActive(const FrameContext& frame, bool motionRevealOn);
  // The size of the stabilised copy: the input's allocated size, each side at least 1 and, when
  // the main pass renders below full scale, at most the internal size.
  static Size StabilisedSize(const FrameContext& frame);

  // For tests and tools that inspect the chain.
  const PingPong& Stabilised() const { return stabilised_; }
  const PingPong& Reveal() const { return reveal_; }
  bool StabilisationRanLastFrame() const { return stabilisationOn_; }

 private:
  bool ensureTargets(const FrameContext& frame, bool motionRevealOn);
  void runStabilisation(const FrameContext& frame, const PassServices& services);
  void runReveal(const FrameContext& frame, const PassServices& services);

  PingPong stabilised_;  // RGBA8, premultiplied copies of the input
  PingPong reveal_;      // RGBA8; only when the framework's motion reveal is on
  Size stabilisedSize_;  // recorded at the last creation attempt
  bool stabilisationOn_ = false;  // ran in the previous frame
  bool revealOn_ = false;         // ran in the previous frame
};

const char* StabilisationFragmentShader();
const char* RevealFragmentShader();

}  // namespace fx
