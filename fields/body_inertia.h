// The body's inertial displacement for the output stage: a damped spring driven by the body's
// acceleration, computed on a coarse grid of cells so that the body, or a limb, lags and
// overshoots as one piece instead of each field texel on its own.
//
// The body's velocity around each cell is the optical flow of the mask field's large blur over a
// wide Gaussian window: one value for a whole limb or the torso, defined beyond its outline as far
// as the window reaches. The spring state and that velocity are carried along with the body (read
// back from where the body was a frame ago), so the acceleration that drives the spring is the
// body's own, not the change a fixed spot sees as an edge sweeps past it.
#pragma once

#include <optional>

#include "fields/field_pass.h"
#include "fields/mask_field.h"
#include "gl_kit/framebuffer.h"
#include "gl_kit/render_target.h"

namespace fields {

// What the pass publishes; effect programs read a field through its sampler on its unit.
inline constexpr pass_core::FieldInfo kInertiaFieldInfo{"the inertia field", "inertiaField"};
inline constexpr Field kInertiaField = &kInertiaFieldInfo;

class BodyInertiaPass : public FramePass {
 public:
  // The gather and blur programs set no uniform but their sources.
  static constexpr pass_core::SamplerBinding kGatherSamplers[] = {{"fieldTex", pass_core::kUnitSourceA},
                                                                  {"beforeTex", pass_core::kUnitSourceB}};
  static constexpr pass_core::SamplerBinding kBlurSamplers[] = {{"structureTex", pass_core::kUnitSourceA},
                                                                {"changeTex", pass_core::kUnitSourceB}};
  struct SpringUniforms {
    GLint fieldTexel = -1, dt = -1, warm = -1;
  };
  static constexpr gl_kit::UniformName<SpringUniforms> kSpringUniforms[] = {
      {"fieldTexel", &SpringUniforms::fieldTexel}, {"dt", &SpringUniforms::dt}, {"warm", &SpringUniforms::warm}};
  static constexpr pass_core::SamplerBinding kSpringSamplers[] = {{"structureTex", pass_core::kUnitSourceA},
                                                                  {"changeTex", pass_core::kUnitSourceB},
                                                                  {"springTex", pass_core::kUnitSourceC},
                                                                  {"motionTex", pass_core::kUnitSourceD}};

  bool Initialise(const PassBuilder& builder) override;
  TargetTable* Targets() override { return &targets_; }
  // The framebuffers over the sums and the spring pairs, and the spring at rest.
  bool TargetsCreated(const FrameContext& frame) override;
  // Reads the mask field and last frame's mask field with this frame's time step (frame.dt);
  // publishes the inertia field.
  void Run(FrameContext& frame) override;
  void Release() override;
  FieldUse Fields() const override { return {{kMaskField, kMaskBeforeField}, {kInertiaField}}; }

  // For tests: rg displacement, ba spring velocity (uv).
  const PingPong& Spring() const { return spring_; }

 private:
  // One cell per this many field texels along each side.
  static constexpr int kCellTexels = 8;

  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram gatherProgram_, blurProgram_, springProgram_;
  SpringUniforms springUniforms_;
  // Per cell, the flow's sums (structure: slopes squared and the soft mask; change: slopes times
  // the change since last frame), and the same after the window's horizontal half.
  gl_kit::RenderTarget structure_, change_, rowStructure_, rowChange_;
  gl_kit::Framebuffer sums_, rowSums_;
  // The spring and the body's motion of index i as attachments 0 and 1, for one draw into both.
  PingPong spring_;
  PingPong motion_;
  gl_kit::Framebuffer both_[2];
  static Size Cells(Size field) {
    return Size{(field.width + kCellTexels - 1) / kCellTexels, (field.height + kCellTexels - 1) / kCellTexels};
  }
  pass_core::TargetTable targets_{{structure_, GL_RGBA32F, Cells},    {change_, GL_RGBA32F, Cells},
                                  {rowStructure_, GL_RGBA32F, Cells}, {rowChange_, GL_RGBA32F, Cells},
                                  {spring_, GL_RGBA32F, Cells},       {motion_, GL_RGBA32F, Cells}};
  Size cells_;
  // What the spring program's fieldTexel and warm were last set for: a program keeps its
  // uniforms, so they are sent again only when they change.
  Size fieldTexelSent_;
  std::optional<bool> warmSent_;
};

const char* InertiaGatherFragmentShader();
const char* InertiaBlurFragmentShader();
const char* InertiaSpringFragmentShader();

}  // namespace fields
