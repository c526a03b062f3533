// The motion field: a low-resolution history of luma changes at the field resolution.
//
//   r  motion history (fades and diffuses)   g  raw motion of this frame
//   b  luma of this frame's input, for the next frame's comparison   a  1
#pragma once

#include "fields/field_pass.h"

namespace fields {

// What the pass publishes; effect programs read a field through its sampler on its unit.
inline constexpr pass_core::FieldInfo kMotionFieldInfo{"the motion field", "motionField"};
inline constexpr Field kMotionField = &kMotionFieldInfo;

class MotionFieldPass : public FramePass {
 public:
  bool Initialise(const PassBuilder& builder) override;
  TargetTable* Targets() override { return &targets_; }
  // Clears the new history.
  bool TargetsCreated(const FrameContext& frame) override;
  // Publishes the motion field.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override { return {{pass_core::kFrameInput}, {kMotionField}}; }

  const PingPong& Field() const { return motion_; }

  struct Uniforms {
    GLint maxUV = -1, fieldTexel = -1, sens = -1, decay = -1, warm = -1;
  };
  static constexpr gl_kit::UniformName<Uniforms> kUniforms[] = {{"maxUV", &Uniforms::maxUV},
                                                                {"fieldTexel", &Uniforms::fieldTexel},
                                                                {"sens", &Uniforms::sens},
                                                                {"decay", &Uniforms::decay},
                                                                {"warm", &Uniforms::warm}};
  static constexpr pass_core::SamplerBinding kSamplers[] = {{"inputTexture", pass_core::kUnitSourceA},
                                                            {"prevTex", pass_core::kUnitSourceB}};

 private:
  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram program_;
  Uniforms uniforms_;
  PingPong motion_;
  pass_core::TargetTable targets_{{motion_, GL_RGBA16F}};
};

// The share of the motion history kept per frame for the previous frame's time step:
// clamp(motionDecay, 0, 0.999)^(60 × dtPrevious), which is Motion_Decay itself at 60 fps. The
// reveal field fades by the same factor.
float MotionDecay(float motionDecay, float dtPrevious);

const char* MotionFragmentShader();

}  // namespace fields
