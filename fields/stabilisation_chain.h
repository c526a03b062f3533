// The input stabilisation (a temporal smoothing of the input's alpha edges whose output replaces
// the host's input for every later pass of the frame) and the reveal field it feeds, which
// records where the picture moves at the stabilised input's resolution.
//
//   reveal field: r motion history, g raw motion of this frame, b 0, a 1; it covers the whole
//   allocated input texture, so it is read at input-texture coordinates (uv × maxUV).
#pragma once

#include "fields/field_pass.h"

namespace fields {

// What the pass publishes; effect programs read a field through its sampler on its unit.
inline constexpr pass_core::FieldInfo kRevealFieldInfo{"the reveal field", "revealField"};
inline constexpr Field kRevealField = &kRevealFieldInfo;

class StabilisationChain : public FramePass {
 public:
  // Whether the framework's motion reveal exists, so the reveal pair is kept too (set before
  // the first frame).
  void SetMotionRevealOn(bool on) { motionRevealOn_ = on; }

  bool Initialise(const PassBuilder& builder) override;
  // The stabilised and reveal pairs, when the chain runs this frame; the frame can go without.
  TargetTable* Targets() override { return &targets_; }
  size_t TargetsNeeded(const FrameContext& frame) const override;
  bool TargetsCreated(const FrameContext& frame) override;
  bool TargetsRequired() const override { return false; }
  // Runs the stabilisation when edge smoothing or the motion reveal needs it, and the reveal pass
  // when the motion reveal is active. Sets the frame input to the new stabilised texture when
  // the stabilisation ran; otherwise the host's input stays the frame input. When its textures
  // cannot be created the frame goes on with the host's input and the next frame tries again.
  // Publishes the reveal field.
  void Run(FrameContext& frame) override;

  // The newest reveal field for the main pass, or 0 when none exists.
  GLuint RevealField() const;

  // Releases the programs and textures and forgets their sizes and the switching flags.
  void Release() override;
  // The stabilised copy, when it runs, becomes the frame input every later pass reads.
  FieldUse Fields() const override { return {{pass_core::kFrameInput}, {pass_core::kFrameInput, kRevealField}}; }
  // The textures alone, as when the chain starts over: the programs stay.
  void ReleaseTargets();

  // Whether the motion reveal is active for these parameter values: the framework declared its
  // motion parameters, Motion_Mode is "Motion" and Motion is above 0.001.
  static bool RevealActive(const FrameContext& frame, bool motionRevealOn);
  // The size of the stabilised copy: the input's allocated size, each side at least 1 and, when
  // the main pass renders below full scale, at most the internal size.
  static Size StabilisedSize(const FrameContext& frame);
  // The part of a copy the stabilisation draws when the reveal does not run: the content, which
  // covers the share maxU x maxV of the copy, and one texel beyond it on each side that has one.
  static Size ContentCover(Size copy, float maxU, float maxV);

  // For tests and tools that inspect the chain.
  const PingPong& Stabilised() const { return stabilised_; }
  const PingPong& Reveal() const { return reveal_; }
  bool StabilisationRanLastFrame() const { return stabilisationOn_; }

 private:
  struct StabilisationUniforms {
    GLint maxUV = -1, amin = -1, warm = -1;
  };
  struct RevealUniforms {
    GLint texel = -1, thr = -1, decay = -1, warm = -1;
  };

 public:
  static constexpr gl_kit::UniformName<StabilisationUniforms> kStabilisationUniforms[] = {
      {"maxUV", &StabilisationUniforms::maxUV},
      {"amin", &StabilisationUniforms::amin},
      {"warm", &StabilisationUniforms::warm}};
  static constexpr pass_core::SamplerBinding kStabilisationSamplers[] = {{"inputTexture", pass_core::kUnitSourceA},
                                                                         {"prevTex", pass_core::kUnitSourceB}};
  static constexpr gl_kit::UniformName<RevealUniforms> kRevealUniforms[] = {{"texel", &RevealUniforms::texel},
                                                                            {"thr", &RevealUniforms::thr},
                                                                            {"decay", &RevealUniforms::decay},
                                                                            {"warm", &RevealUniforms::warm}};
  static constexpr pass_core::SamplerBinding kRevealSamplers[] = {{"curTex", pass_core::kUnitSourceA},
                                                                  {"prevTex", pass_core::kUnitSourceB},
                                                                  {"histTex", pass_core::kUnitSourceC}};

 private:
  // Whether edge smoothing or the motion reveal asks for the chain this frame.
  bool Runs(const FrameContext& frame) const;
  void runChain(FrameContext& frame);
  void runStabilisation(const FrameContext& frame, bool revealActive);
  void runReveal(const FrameContext& frame);

  bool motionRevealOn_ = true;
  const gl_kit::ScreenQuad* quad_ = nullptr;
  // Two builds of the stabilisation: filtered reads, and texel reads for a copy of the input's size.
  gl_kit::ShaderProgram stabilisation_, stabilisationAligned_, revealProgram_;
  StabilisationUniforms stabilisationUniforms_, stabilisationAlignedUniforms_;
  RevealUniforms revealUniforms_;

  PingPong stabilised_;  // RGBA8, premultiplied copies of the input
  PingPong reveal_;      // RG8 (history, raw motion); once the motion reveal has been active
  // Both at the input's allocated size, at most the internal size below full render scale.
  pass_core::TargetTable targets_{{stabilised_, GL_RGBA8, pass_core::SizeRule(pass_core::SizeClass::Input)},
                                  {reveal_, GL_RG8, pass_core::SizeRule(pass_core::SizeClass::Input)}};
  bool stabilisationOn_ = false;  // ran in the previous frame
  bool revealOn_ = false;         // ran in the previous frame
  bool revealUsed_ = false;       // active in some frame since the targets were made
};

const char* StabilisationFragmentShader();
// The same program for a copy of the input's allocated size, reading texels unfiltered.
const char* StabilisationAlignedFragmentShader();
const char* RevealFragmentShader();

}  // namespace fields
