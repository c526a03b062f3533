#include "fields/stabilisation_chain.h"

#include <algorithm>

#include "fields/mask_field.h"
#include "fields/motion_field.h"
#include "mask_motion_shader_text.h"

namespace fx {

bool StabilisationChain::RevealActive(const FrameContext& frame, bool motionRevealOn) {
  return motionRevealOn && frame.motionParametersDeclared && frame.motionMode > 0.5f && frame.motion > 0.001f;
}

Size StabilisationChain::StabilisedSize(const FrameContext& frame) {
  Size size{std::max(1, frame.inputHardwareWidth), std::max(1, frame.inputHardwareHeight)};
  if (frame.renderScale < 0.999f) {
    size.width = std::min(size.width, frame.internal.width);
    size.height = std::min(size.height, frame.internal.height);
  }
  return size;
}

void StabilisationChain::Run(FrameContext& frame, const PassServices& services, bool motionRevealOn) {
  const bool revealActive = RevealActive(frame, motionRevealOn);
  const bool person = frame.scope >= 0.5f;
  if (!revealActive) revealOn_ = false;
  if (!((person && frame.edgeSmooth > 0.001f) || revealActive)) {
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

  if (!ensureTargets(frame, motionRevealOn)) return;  // the host's input, for this frame

  runStabilisation(frame, services);
  frame.frameInput = stabilised_.Current().GetTexture();
  if (revealActive) runReveal(frame, services);
}

bool StabilisationChain::ensureTargets(const FrameContext& frame, bool motionRevealOn) {
  const Size size = StabilisedSize(frame);
  // The reveal pair counts too: a reveal pair that failed alone is created again next frame
  // instead of leaving the reveal pass without a target.
  if (size == stabilisedSize_ && stabilised_.BothExist() && (!motionRevealOn || reveal_.BothExist())) return true;

  stabilisedSize_ = size;
  stabilised_.RestartWarmup();
  reveal_.RestartWarmup();
  reveal_.Release();
  bool created = stabilised_.Recreate(size.width, size.height, GL_RGBA8);
  if (created && motionRevealOn) created = reveal_.Recreate(size.width, size.height, GL_RGBA8);
  if (!created) {
    stabilised_.Release();
    reveal_.Release();
    return false;
  }
  // New textures hold undefined texels. The warm-up keeps them out of the alpha and the new
  // motion, but the colour fallback and the fading reveal history read them, so start from zero.
  ViewportRestore viewport;
  for (const PingPong* pair : {&stabilised_, &reveal_})
    for (const ffglex::RenderTarget& target : pair->targets)
      if (target.Exists()) ClearTarget(target);
  return true;
}

void StabilisationChain::runStabilisation(const FrameContext& frame, const PassServices& services) {
  const ffglex::ShaderProgram& program = services.programs.stabilisation;
  {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TargetScope target(stabilised_.Next());
    TextureUnits units;
    units.Bind(0, frame.hostInput);
    units.Bind(1, stabilised_.Current().GetTexture());
    program.SetInt("inputTexture", 0);
    program.SetInt("prevTex", 1);
    program.Set("maxUV", frame.maxU, frame.maxV);
    program.Set("amin", 1.0f - EdgeRetention(frame.edgeSmooth, frame.dtPrevious));
    program.Set("warm", stabilised_.IsWarm() ? 1.0f : 0.0f);
    services.quad.Draw();
  }
  stabilised_.Flip();
  stabilised_.CoolDown();
}

void StabilisationChain::runReveal(const FrameContext& frame, const PassServices& services) {
  const ffglex::ShaderProgram& program = services.programs.reveal;
  {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TargetScope target(reveal_.Next());
    TextureUnits units;
    units.Bind(0, stabilised_.Current().GetTexture());  // written just now
    units.Bind(1, stabilised_.Next().GetTexture());     // last frame's
    units.Bind(2, reveal_.Current().GetTexture());
    program.SetInt("curTex", 0);
    program.SetInt("prevTex", 1);
    program.SetInt("histTex", 2);
    program.Set("texel", 1.0f / static_cast<float>(stabilisedSize_.width),
                1.0f / static_cast<float>(stabilisedSize_.height));
    program.Set("thr", 0.14f - 0.11f * frame.motionSensitivity);
    program.Set("decay", MotionDecay(frame.motionDecay, frame.dtPrevious));
    program.Set("warm", reveal_.IsWarm() && stabilised_.IsWarm() ? 1.0f : 0.0f);
    services.quad.Draw();
  }
  reveal_.Flip();
  reveal_.CoolDown();
}

GLuint StabilisationChain::RevealField() const {
  return reveal_.BothExist() ? reveal_.Current().GetTexture() : 0;
}

void StabilisationChain::Release() {
  stabilised_.Release();
  reveal_.Release();
  stabilisedSize_ = Size{};
  stabilisationOn_ = false;
  revealOn_ = false;
}

const char* StabilisationFragmentShader() { return fields_glsl::kStabilisationFrag; }
const char* RevealFragmentShader() { return fields_glsl::kRevealFrag; }

}  // namespace fx
