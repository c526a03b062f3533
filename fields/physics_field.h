// The body physics field: the body's velocity from the mask's optical flow and an inertial
// spring driven by it (rg velocity, ba spring displacement).
#pragma once

#include "fields/block_max_field.h"
#include "fields/field_pass.h"
#include "fields/mask_field.h"
#include "gl_kit/framebuffer.h"

namespace fields {

// What the pass publishes; effect programs read a field through its sampler on its unit.
inline constexpr pass_core::FieldInfo kPhysicsFieldInfo{"the physics field", "physField"};
inline constexpr Field kPhysicsField = &kPhysicsFieldInfo;

class PhysicsFieldPass : public FramePass {
 public:
  bool Initialise(const PassBuilder& builder) override;
  TargetTable* Targets() override { return &targets_; }
  // The framebuffers over both pairs, and the pairs cleared.
  bool TargetsCreated(const FrameContext& frame) override;
  // Copies the tracked channels of the mask field and finds where they have structure, then one
  // physics draw writing both pairs, with this frame's time step (frame.dt); publishes
  // the physics field.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override { return {{kMaskField}, {kPhysicsField}}; }

  const PingPong& Field() const { return physics_; }
  const PingPong& SpringVelocity() const { return spring_; }
  // For tests that set a history up.
  PingPong& Field() { return physics_; }
  PingPong& SpringVelocity() { return spring_; }

  // The flow table reaches this many texels beyond the field on every side (flow_terms.frag).
  static constexpr int kFlowMargin = 4;
  // The flow window's terms of this frame: r, g the signal's differences along x and y, b its
  // change since last frame; texel (x + kFlowMargin, y + kFlowMargin) is field texel (x, y).
  const gl_kit::RenderTarget& FlowTerms() const { return flowTerms_; }

  struct Uniforms {
    GLint fieldTexel = -1, dt = -1, warm = -1, inertia = -1;
  };
  static constexpr gl_kit::UniformName<Uniforms> kUniforms[] = {{"fieldTexel", &Uniforms::fieldTexel},
                                                                {"dt", &Uniforms::dt},
                                                                {"warm", &Uniforms::warm},
                                                                {"inertia", &Uniforms::inertia}};
  static constexpr pass_core::SamplerBinding kSamplers[] = {{"fieldTex", pass_core::kUnitSourceA},
                                                            {"physTex", pass_core::kUnitSourceB},
                                                            {"physVTex", pass_core::kUnitSourceC},
                                                            {"flowTex", pass_core::kUnitSourceD},
                                                            {"structureTex", pass_core::kUnitSourceE}};
  // The flow terms set no uniform but their sources.
  static constexpr pass_core::SamplerBinding kFlowTermsSamplers[] = {{"fieldTex", pass_core::kUnitSourceA},
                                                                     {"physVTex", pass_core::kUnitSourceB}};

 private:
  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram program_;
  Uniforms uniforms_;
  KeptUniform fieldTexel_, warm_, inertia_;  // of the physics program
  gl_kit::ShaderProgram flowTermsProgram_;
  gl_kit::RenderTarget flowTerms_;  // the field widened by kFlowMargin on every side
  // Per block of field texels, the largest signal difference a flow window there reads.
  BlockMaxField structure_;
  // Spring velocity and physics target of index i as attachments 0 and 1, for one draw into both.
  gl_kit::Framebuffer both_[2];
  // The physics and spring velocity pairs are written in the same frame and read together, so
  // they share one index, kept in `physics_`.
  PingPong physics_;
  PingPong spring_;
  pass_core::TargetTable targets_{
      {physics_, GL_RGBA16F},
      {spring_, GL_RGBA16F},
      {flowTerms_, GL_RGBA32F, [](Size field) { return Size{field.width + 2 * kFlowMargin, field.height + 2 * kFlowMargin}; }},
      structure_.AlongXTarget(),
      structure_.BlocksTarget()};
};

const char* PhysicsFragmentShader();
const char* FlowTermsFragmentShader();

}  // namespace fields
