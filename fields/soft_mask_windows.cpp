#include "fields/soft_mask_windows.h"

#include "fields_shader_text.h"
#include "pass_core/pass_scope.h"
#include "pass_core/texture_units.h"

namespace fields {

using pass_core::Field;
using pass_core::FrameContext;
using pass_core::PassBuilder;
using pass_core::ProgramScope;
using pass_core::Size;
using pass_core::TargetScope;
using pass_core::TextureUnits;
using pass_core::kUnitSourceA;

namespace {

constexpr int kBlockMaxima = -1;  // the level value of the first draw

}  // namespace

bool SoftMaskWindowsPass::Initialise(const PassBuilder& builder) {
  quad_ = &builder.Quad();
  if (!builder.Compile(program_, BlockWindowsFragmentShader())) return false;
  gl_kit::ResolveUniforms(program_, kUniforms, &uniforms_);
  pass_core::BindSamplers(program_, kSamplers);
  return true;
}

bool SoftMaskWindowsPass::EnsureTargets(const FrameContext& frame, bool* recreated) {
  if (frame.field == field_ && blocks_.Exists() && windows_.Exists()) return true;
  *recreated = true;
  field_ = Size{};
  blocks_.Release();
  windows_.Release();
  const int wide = FieldBlocks(frame.field.width), tall = FieldBlocks(frame.field.height);
  if (!blocks_.Create(wide, tall, GL_RG32F) || !windows_.Create(wide * kLevels, tall, GL_RG32F)) return false;
  field_ = frame.field;
  return true;
}

void SoftMaskWindowsPass::Run(FrameContext& frame) {
  ProgramScope binding(program_, frame.host);
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, frame.fields[Field::Mask]);
    gl_kit::SetUniformInt(uniforms_.level, kBlockMaxima);
    TargetScope target(blocks_, frame.host);
    quad_->Draw();
  }
  {
    TextureUnits units;
    units.Bind(kUnitSourceA, blocks_.GetTexture());
    gl_kit::SetUniformInt(uniforms_.level, 0);
    TargetScope target(windows_, frame.host);
    quad_->Draw();
  }
  frame.fields.Publish(Field::SoftMaskWindows, windows_.GetTexture());
}

void SoftMaskWindowsPass::Release() {
  program_.Release();
  blocks_.Release();
  windows_.Release();
  field_ = Size{};
}

const char* BlockWindowsFragmentShader() { return fields::glsl::kBlockWindowsFrag; }

}  // namespace fields
