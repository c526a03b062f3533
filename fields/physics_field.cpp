#include "fields/physics_field.h"

#include "physics_memory_shader_text.h"

namespace fx {

namespace {

// Pass-local units: the pass binds its sources to consecutive units from 0.
constexpr unsigned kUnitFieldSource = 0;
constexpr unsigned kUnitPreviousPhysics = 1;
constexpr unsigned kUnitPreviousSpring = 2;

}  // namespace

void RunPhysicsField(const FrameContext& frame, const PassServices& services) {
  const ffglex::ShaderProgram& program = services.programs.physics;
  FieldTargets& fields = services.fields;
  if (!program.IsReady()) return;

  // The physics and spring velocity pairs are written in the same frame and read together, so
  // they share one index, kept in `physics`. The spring pair's own index is set equal to it after
  // every flip, so Current() names the same frame on both.
  PingPong& physics = fields.physics;
  PingPong& spring = fields.springVelocity;
  const int k = physics.index;
  spring.index = k;

  {
    ffglex::ScopedShaderBinding binding(program.GetGLID());
    TextureUnits units;
    units.Bind(kUnitFieldSource, fields.smoothedMask.Current().GetTexture());
    units.Bind(kUnitPreviousPhysics, physics.targets[k].GetTexture());
    units.Bind(kUnitPreviousSpring, spring.targets[k].GetTexture());
    program.SetInt("fieldTex", kUnitFieldSource);
    program.SetInt("physTex", kUnitPreviousPhysics);
    program.SetInt("physVTex", kUnitPreviousSpring);
    program.Set("fieldTexel", frame.fieldTexelX, frame.fieldTexelY);
    program.Set("dt", frame.dt);
    program.Set("warm", physics.IsWarm() ? 1.0f : 0.0f);
    program.Set("inertia", frame.inertia);

    // Both draws read last frame's pair and write the other one; neither reads what the other
    // writes, so the order only matters for the stage uniform.
    const struct {
      const ffglex::RenderTarget& target;
      float stage;
    } draws[] = {{spring.targets[k ^ 1], 0.0f}, {physics.targets[k ^ 1], 1.0f}};
    for (const auto& draw : draws) {
      TargetScope target(draw.target);
      program.Set("stage", draw.stage);
      services.quad.Draw();
    }
  }

  physics.Flip();
  spring.index = physics.index;
  physics.CoolDown();
  glViewport(frame.hostViewport[0], frame.hostViewport[1], frame.hostViewport[2], frame.hostViewport[3]);
}

const char* PhysicsFragmentShader() { return fields_glsl::kPhysicsFrag; }

}  // namespace fx
