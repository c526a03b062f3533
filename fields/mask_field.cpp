#include "fields/mask_field.h"

#include <cmath>

#include "mask_motion_shader_text.h"

namespace fx {

float MaskMode(const FrameContext& frame) { return frame.scope < 0.5f ? 2.0f : frame.maskSource; }

float EdgeRetention(float edgeSmooth, float dtPrevious) {
  return static_cast<float>(std::pow(0.9 * static_cast<double>(edgeSmooth), 60.0 * static_cast<double>(dtPrevious)));
}

void RunMaskField(const FrameContext& frame, const PassServices& services) {
  FieldTargets& fields = services.fields;
  const InternalPrograms& programs = services.programs;

  // Mask pass: frame input -> raw field A (mask in r, luma in a).
  {
    const ffglex::ShaderProgram& program = programs.mask;
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TargetScope target(fields.rawA);
    TextureUnits units;
    units.Bind(kUnitInput, frame.frameInput);
    program.SetInt("inputTexture", kUnitInput);
    program.Set("maxUV", frame.maxU, frame.maxV);
    program.Set("fieldTexel", frame.fieldTexelX, frame.fieldTexelY);
    program.Set("maskMode", MaskMode(frame));
    program.Set("lumaKey", frame.lumaKey);
    services.quad.Draw();
  }

  // The two blur passes: A -> B along x, B -> A along y; A then holds the finished raw field.
  const struct {
    const ffglex::RenderTarget& source;
    const ffglex::RenderTarget& target;
    float dirX, dirY, passIndex;
  } blurs[] = {{fields.rawA, fields.rawB, frame.fieldTexelX, 0.0f, 0.0f},
               {fields.rawB, fields.rawA, 0.0f, frame.fieldTexelY, 1.0f}};
  {
    const ffglex::ShaderProgram& program = programs.blur;
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    for (const auto& blur : blurs) {
      TargetScope target(blur.target);
      TextureUnits units;
      units.Bind(kUnitInput, blur.source.GetTexture());
      program.SetInt("src", kUnitInput);
      program.Set("dir", blur.dirX, blur.dirY);
      program.Set("passIndex", blur.passIndex);
      services.quad.Draw();
    }
  }

  // Field smoothing: raw field A and last frame's smoothed field -> the other smoothed target.
  {
    PingPong& smoothed = fields.smoothedMask;
    const ffglex::ShaderProgram& program = programs.fieldSmoothing;
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TargetScope target(smoothed.Next());
    TextureUnits units;
    units.Bind(0, fields.rawA.GetTexture());
    units.Bind(1, smoothed.Current().GetTexture());
    program.SetInt("curTex", 0);
    program.SetInt("prevTex", 1);
    const bool smoothing = frame.edgeSmooth > 0.001f;
    program.Set("amin", smoothing ? 1.0f - EdgeRetention(frame.edgeSmooth, frame.dtPrevious) : 1.0f);
    program.Set("warm", smoothed.IsWarm() ? 1.0f : 0.0f);
    services.quad.Draw();
  }
  fields.smoothedMask.Flip();
  fields.smoothedMask.CoolDown();
}

const char* MaskFragmentShader() { return fields_glsl::kMaskFrag; }
const char* BlurFragmentShader() { return fields_glsl::kBlurFrag; }
const char* FieldSmoothingFragmentShader() { return fields_glsl::kFieldSmoothingFrag; }

}  // namespace fx
