#include "fields/stabilisation_chain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fields/mask_field.h"
#include "fields/motion_field.h"
#include "fields_shader_text.h"

namespace fields {

bool StabilisationChain::RevealActive(const FrameContext& frame, bool motionRevealOn) {
  return motionRevealOn && frame.motionParametersDeclared && frame.params[FrameworkParam::MotionMode] > 0.5f &&
         frame.params[FrameworkParam::Motion] > 0.001f;
}

Size StabilisationChain::ContentCover(Size copy, float maxU, float maxV) {
  const auto cover = [](int texels, float share) {
    return std::min(texels, static_cast<int>(std::ceil(static_cast<double>(share) * texels)) + 1);
  };
  return {cover(copy.width, maxU), cover(copy.height, maxV)};
}

Size StabilisationChain::StabilisedSize(const FrameContext& frame) {
  return pass_core::ClassSize(pass_core::SizeRule(pass_core::SizeClass::Input), frame.Sizes());
}

bool StabilisationChain::Runs(const FrameContext& frame) const {
  const bool person = frame.params[FrameworkParam::Scope] >= 0.5f;
  return (person && frame.params[FrameworkParam::EdgeSmooth] > 0.001f) || RevealActive(frame, motionRevealOn_);
}

size_t StabilisationChain::TargetsNeeded(const FrameContext& frame) const {
  // The reveal pair, the table's second entry and as large as the copies, is made the first time
  // the reveal is active and kept from then on, so switching it off and on again keeps its fading
  // history (making it restarts the copies' warm-up, once). It counts then, so a reveal pair that
  // failed alone is created again next frame instead of leaving the reveal pass without a target.
  if (!Runs(frame)) return 0;
  return revealUsed_ || RevealActive(frame, motionRevealOn_) ? 2 : 1;
}

bool StabilisationChain::TargetsCreated(const FrameContext& frame) {
  // New textures hold undefined texels. The warm-up keeps them out of the alpha and the new
  // motion, but the colour fallback and the fading reveal history read them, so start from zero.
  for (const PingPong* pair : {&stabilised_, &reveal_})
    for (const gl_kit::RenderTarget& target : pair->targets)
      if (target.Exists()) ClearTarget(target, frame.host);
  return true;
}

bool StabilisationChain::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(stabilisation_, StabilisationFragmentShader()) ||
      !builder.Compile(stabilisationAligned_, StabilisationAlignedFragmentShader()) ||
      !builder.Compile(revealProgram_, RevealFragmentShader()))
    return false;
  gl_kit::ResolveUniforms(stabilisation_, kStabilisationUniforms, &stabilisationUniforms_);
  gl_kit::ResolveUniforms(stabilisationAligned_, kStabilisationUniforms, &stabilisationAlignedUniforms_);
  gl_kit::ResolveUniforms(revealProgram_, kRevealUniforms, &revealUniforms_);
  pass_core::BindSamplers(stabilisation_, kStabilisationSamplers);
  pass_core::BindSamplers(stabilisationAligned_, kStabilisationSamplers);
  pass_core::BindSamplers(revealProgram_, kRevealSamplers);
  return true;
}

void StabilisationChain::Run(FrameContext& frame) {
  runChain(frame);
  frame.fields.Publish(kRevealField, RevealField());
}

void StabilisationChain::runChain(FrameContext& frame) {
  const bool revealActive = RevealActive(frame, motionRevealOn_);
  if (!revealActive) revealOn_ = false;
  revealUsed_ = revealUsed_ || revealActive;
  if (!Runs(frame)) {
    stabilisationOn_ = false;  // the textures stay; they are not read until warmed up again
    return;
  }

  // A history that was not kept up last frame is ignored for two frames.
  if (!stabilisationOn_) {
    stabilised_.RestartWarmup();
    reveal_.RestartWarmup();
    stabilisationOn_ = true;
  }
  if (revealActive && !revealOn_) {
    reveal_.RestartWarmup();
    revealOn_ = true;
  }

  // Without its textures the frame goes on with the host's input; the next frame tries again.
  if (targets_.Base().IsEmpty()) return;

  runStabilisation(frame, revealActive);
  frame.fields.Publish(pass_core::kFrameInput, stabilised_.Current());
  if (revealActive) runReveal(frame);
}

void StabilisationChain::runStabilisation(const FrameContext& frame, bool revealActive) {
  const Size size = targets_.Base();
  const bool aligned = size == Size{frame.inputHardwareWidth, frame.inputHardwareHeight};
  const StabilisationUniforms& u = aligned ? stabilisationAlignedUniforms_ : stabilisationUniforms_;
  // A copy of the input's size is drawn over the content and one texel beyond it only: later
  // passes stop their reads at the content's edge, so no filtered read reaches further, and a
  // host's texture can be a tenth larger than its content. The reveal pass reads the whole copy
  // (its neighbourhoods reach past the content), so while it runs the copy is drawn in full. The
  // aligned program places its reads by fragment position, so a smaller viewport changes nothing
  // in what it draws.
  const Size drawn = aligned && !revealActive ? ContentCover(size, frame.maxU, frame.maxV) : size;
  {
    ProgramScope binding((aligned ? stabilisationAligned_ : stabilisation_), frame.host);
    TargetScope target(stabilised_.Next().GetFramebuffer(), drawn, frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.hostInput);
    units.Bind(kUnitSourceB, stabilised_.Current().GetTexture());
    SetUniform(u.maxUV, frame.maxU, frame.maxV);
    SetUniform(u.amin, 1.0f - EdgeRetention(frame.params[FrameworkParam::EdgeSmooth], frame.dtPrevious));
    SetUniform(u.warm, stabilised_.IsWarm() ? 1.0f : 0.0f);
    quad_->Draw("stabilisation");
  }
  stabilised_.Flip();
  stabilised_.CoolDown();
}

void StabilisationChain::runReveal(const FrameContext& frame) {
  const RevealUniforms& u = revealUniforms_;
  {
    ProgramScope binding(revealProgram_, frame.host);
    TargetScope target(reveal_.Next(), frame.host);
    TextureUnits units;
    units.Bind(kUnitSourceA, stabilised_.Current().GetTexture());  // written just now
    units.Bind(kUnitSourceB, stabilised_.Next().GetTexture());     // last frame's
    units.Bind(kUnitSourceC, reveal_.Current().GetTexture());
    const Size size = targets_.Base();
    SetUniform(u.texel, 1.0f / static_cast<float>(size.width), 1.0f / static_cast<float>(size.height));
    SetUniform(u.thr, 0.14f - 0.11f * frame.params[FrameworkParam::MotionSens]);
    SetUniform(u.decay, MotionDecay(frame.params[FrameworkParam::MotionDecay], frame.dtPrevious));
    SetUniform(u.warm, reveal_.IsWarm() && stabilised_.IsWarm() ? 1.0f : 0.0f);
    quad_->Draw("reveal");
  }
  reveal_.Flip();
  reveal_.CoolDown();
}

GLuint StabilisationChain::RevealField() const {
  return reveal_.BothExist() ? reveal_.Current().GetTexture() : 0;
}

void StabilisationChain::Release() {
  stabilisation_.Release();
  stabilisationAligned_.Release();
  revealProgram_.Release();
  ReleaseTargets();
}

void StabilisationChain::ReleaseTargets() {
  targets_.Release();
  revealUsed_ = false;
  stabilisationOn_ = false;
  revealOn_ = false;
}

const char* StabilisationFragmentShader() { return fields::glsl::kStabilisationFrag; }
const char* StabilisationAlignedFragmentShader() {
  // The define goes after the version line, which must come first.
  static const std::string text = [] {
    const std::string filtered = fields::glsl::kStabilisationFrag;
    const size_t afterVersion = filtered.find('\n') + 1;
    return filtered.substr(0, afterVersion) + "#define TEXEL_ALIGNED 1\n" + filtered.substr(afterVersion);
  }();
  return text.c_str();
}
const char* RevealFragmentShader() { return fields::glsl::kRevealFrag; }

}  // namespace fields
