// The body physics field: the body's velocity from the mask's optical flow and an inertial
// spring driven by it (rg velocity, ba spring displacement).
#pragma once

#include "fields/block_max_field.h"
#include "framework/pass_core/frame_pass.h"
#include "framework/pass_core/kept_uniform.h"
#include "framework/pass_core/ping_pong.h"
#include "kit/framebuffer.h"
#include "kit/uniforms.h"

namespace fx {

class PhysicsFieldPass : public FramePass {
 public:
  bool Initialise(const PassBuilder& builder) override;
  bool EnsureTargets(const FrameContext& frame, bool* recreated) override;
  // Computes the flow window's terms and finds where they have structure, then one physics draw
  // writing both pairs, with this frame's time step (frame.dt); publishes the physics field.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override { return {{Field::Mask}, {Field::Physics}}; }

  const PingPong& Field() const { return physics_; }
  const PingPong& SpringVelocity() const { return spring_; }
  // For tests that set a history up.
  PingPong& Field() { return physics_; }
  PingPong& SpringVelocity() { return spring_; }

  // The flow table reaches this many texels beyond the field on every side (flow_terms.frag).
  static constexpr int kFlowMargin = 4;
  // The flow window's terms of this frame: r, g the signal's differences along x and y, b its
  // change since last frame; texel (x + kFlowMargin, y + kFlowMargin) is field texel (x, y).
  const ffglex::RenderTarget& FlowTerms() const { return flowTerms_; }

  struct Uniforms {
    GLint fieldTex = -1, physTex = -1, physVTex = -1, flowTex = -1, structureTex = -1, fieldTexel = -1, dt = -1,
          warm = -1, inertia = -1;
  };
  static constexpr ffglex::UniformName<Uniforms> kUniforms[] = {
      {"fieldTex", &Uniforms::fieldTex},         {"physTex", &Uniforms::physTex},
      {"physVTex", &Uniforms::physVTex},         {"flowTex", &Uniforms::flowTex},
      {"structureTex", &Uniforms::structureTex}, {"fieldTexel", &Uniforms::fieldTexel},
      {"dt", &Uniforms::dt},                     {"warm", &Uniforms::warm},
      {"inertia", &Uniforms::inertia}};

  struct FlowTermsUniforms {
    GLint fieldTex = -1, physVTex = -1;
  };
  static constexpr ffglex::UniformName<FlowTermsUniforms> kFlowTermsUniforms[] = {
      {"fieldTex", &FlowTermsUniforms::fieldTex}, {"physVTex", &FlowTermsUniforms::physVTex}};

 private:
  const ffglex::ScreenQuad* quad_ = nullptr;
  ffglex::ShaderProgram program_;
  Uniforms uniforms_;
  KeptUniform fieldTexel_, warm_, inertia_;  // of the physics program
  ffglex::ShaderProgram flowTermsProgram_;
  FlowTermsUniforms flowTermsUniforms_;
  ffglex::RenderTarget flowTerms_;  // RGBA32F, the field widened by kFlowMargin on every side
  // Per block of field texels, the largest signal difference a flow window there reads.
  BlockMaxField structure_;
  // Spring velocity and physics target of index i as attachments 0 and 1, for one draw into both.
  ffglex::Framebuffer both_[2];
  // The physics and spring velocity pairs are written in the same frame and read together, so
  // they share one index, kept in `physics_`.
  PingPong physics_;
  PingPong spring_;
  Size size_;
};

const char* PhysicsFragmentShader();
const char* FlowTermsFragmentShader();

}  // namespace fx
