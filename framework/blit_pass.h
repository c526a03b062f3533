// The blit: below full render scale, the effect image the main pass drew at the internal size is
// drawn up to the host's viewport, its linear filtering scaling it. Debris, when it runs, brings
// the effect image to the host itself.
#pragma once

#include "pass_core/frame_pass.h"

namespace framework {

class BlitPass : public pass_core::FramePass {
 public:
  pass_core::FieldUse Fields() const override { return {{pass_core::kEffectImage}, {}}; }
  bool Initialise(const pass_core::PassBuilder& builder) override;
  // Below full render scale, unless a later pass reads the effect image.
  bool Wanted(const pass_core::FrameContext& frame) const override;
  void Run(pass_core::FrameContext& frame) override;
  void Release() override { copy_.Release(); }

  static constexpr pass_core::SamplerBinding kCopySamplers[] = {{"src", pass_core::kUnitSourceA}};

 private:
  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram copy_;
};

const char* CopyFragmentShader();

}  // namespace framework
