// A new analysis field in one file, as the README's walkthrough adds one: the frame input's
// brightness at field resolution, published as "the brightness field" for effect programs to read
// as `brightnessField` (the pipeline gives it a texture unit).
#pragma once

#include "gl_kit/render_target.h"
#include "gl_kit/uniforms.h"
#include "pass_core/frame_pass.h"
#include "pass_core/pass_scope.h"
#include "pass_core/sampler_table.h"
#include "pass_core/target_table.h"
#include "pass_core/texture_units.h"

namespace walkthrough {

inline constexpr pass_core::FieldInfo kBrightnessFieldInfo{"the brightness field", "brightnessField"};
inline constexpr pass_core::Field kBrightnessField = &kBrightnessFieldInfo;

class BrightnessFieldPass : public pass_core::FramePass {
 public:
  pass_core::FieldUse Fields() const override { return {{pass_core::kFrameInput}, {kBrightnessField}}; }

  bool Initialise(const pass_core::PassBuilder& builder) override {
    quad_ = &builder.Quad();
    if (!builder.Compile(program_, kFragment)) return false;
    pass_core::BindSamplers(program_, kSamplers);
    return true;
  }

  pass_core::TargetTable* Targets() override { return &targets_; }

  void Run(pass_core::FrameContext& frame) override {
    pass_core::ProgramScope program(program_, frame.host);
    pass_core::TextureUnits units;
    units.Bind(pass_core::kUnitSourceA, frame.fields[pass_core::kFrameInput]);
    {
      pass_core::TargetScope target(target_, frame.host);
      quad_->Draw();
    }
    frame.fields.Publish(kBrightnessField, target_.GetTexture());
  }

  void Release() override {
    program_.Release();
    targets_.Release();
  }

 private:
  static constexpr pass_core::SamplerBinding kSamplers[] = {{"src", pass_core::kUnitSourceA}};
  static constexpr const char* kFragment = R"(#version 410 core
in vec2 uv;
out vec4 fragColor;
uniform sampler2D src;
void main() {
  float brightness = dot( texture( src, uv ).rgb, vec3( 0.2126, 0.7152, 0.0722 ) );
  fragColor = vec4( vec3( brightness ), 1.0 );
}
)";

  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram program_;
  gl_kit::RenderTarget target_;
  pass_core::TargetTable targets_{{target_, GL_RGBA8}};  // at the field's size
};

}  // namespace walkthrough
