#include "fields/motion_field.h"

#include <algorithm>
#include <cmath>

#include "mask_motion_shader_text.h"

namespace fx {

float MotionDecay(float motionDecay, float dtPrevious) {
  const double d = std::clamp(static_cast<double>(motionDecay), 0.0, 0.999);
  return static_cast<float>(std::pow(d, 60.0 * static_cast<double>(dtPrevious)));
}

void RunMotionField(const FrameContext& frame, const PassServices& services) {
  PingPong& motion = services.fields.motion;
  const ffglex::ShaderProgram& program = services.programs.motion;
  {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TargetScope target(motion.Next());
    TextureUnits units;
    units.Bind(0, frame.frameInput);
    units.Bind(1, motion.Current().GetTexture());
    program.SetInt("inputTexture", 0);
    program.SetInt("prevTex", 1);
    program.Set("maxUV", frame.maxU, frame.maxV);
    program.Set("fieldTexel", frame.fieldTexelX, frame.fieldTexelY);
    program.Set("sens", frame.motionSensitivity);
    program.Set("decay", MotionDecay(frame.motionDecay, frame.dtPrevious));
    program.Set("warm", motion.IsWarm() ? 1.0f : 0.0f);
    services.quad.Draw();
  }
  motion.Flip();
  motion.CoolDown();
}

const char* MotionFragmentShader() { return fields_glsl::kMotionFrag; }

}  // namespace fx
