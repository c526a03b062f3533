/*
 * Fills a float texture once a frame by running the effect's own fill function over each texel,
 * then publishes it as a field for later passes. Initialise links the program and looks up the
 * table size uniform, which Run sends along with the usual early-pass uniforms.
 */
#include "framework/effect_table_pass.h"

#include "pass_core/pass_scope.h"

namespace framework {

EffectTablePass::EffectTablePass(const EffectTable& table, const ffgl_kit::Plugin& effect, const std::string& text)
    : EffectFunctionPass(effect, text),
      table_(table),
      targets_{{target_, GL_RGBA32F, pass_core::SizeRule(pass_core::SizeClass::Internal, 1.0f, 0.0f, table.size)}} {}

bool EffectTablePass::Initialise(const pass_core::PassBuilder& builder) {
  if (!CompileProgram(builder)) return false;
  tableSizeLocation_ = program_.program.Location("tableSize");
  // A newly linked program starts with zeroed uniforms, so a size remembered from an earlier one
  // must not count as sent.
  tableSize_.Forget();
  return true;
}

void EffectTablePass::Run(pass_core::FrameContext& frame) {
  if (targets_.Base().IsEmpty()) {
    frame.refusal = "the effect's table could not be created";
    return;
  }
  {
    pass_core::ProgramScope binding(program_.program, frame.host);
    pass_core::TextureUnits units;
    BindEarlyEffectPass(effect_, program_, frame, units);
    // The grid is laid over the picture the main pass draws.
    gl_kit::SetUniform(program_.fx.resolution, static_cast<float>(frame.internal.width),
                       static_cast<float>(frame.internal.height));
    tableSize_.Send(tableSizeLocation_, static_cast<float>(target_.GetWidth()),
                    static_cast<float>(target_.GetHeight()));
    pass_core::TargetScope target(target_, frame.host);
    quad_->Draw(table_.fill);
  }
  // Publishing comes last, so a refused frame leaves the field unpublished.
  frame.fields.Publish(table_.field, target_);
}

void EffectTablePass::Release() {
  program_.Release();
  targets_.Release();
}

}  // namespace framework
