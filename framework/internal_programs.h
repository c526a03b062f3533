// The framework's own GL programs, compiled once per GL initialisation in a fixed order.
#pragma once

#include "kit/shader_program.h"

namespace fx {

struct InternalPrograms {
  ffglex::ShaderProgram mask;
  ffglex::ShaderProgram blur;
  ffglex::ShaderProgram motion;
  ffglex::ShaderProgram state;  // the effect's state program
  ffglex::ShaderProgram pre;    // the effect's pre-pass program
  ffglex::ShaderProgram inputCopy;
  ffglex::ShaderProgram physics;
  ffglex::ShaderProgram debrisSimulation;
  ffglex::ShaderProgram debrisRendering;
  ffglex::ShaderProgram atlas;
  ffglex::ShaderProgram stabilisation;
  ffglex::ShaderProgram fieldSmoothing;
  ffglex::ShaderProgram reveal;
  ffglex::ShaderProgram copy;

  void ReleaseAll();
};

// Vertex stage of the internal passes: passes the quad's `vUV` through as `uv`.
const char* FrameworkVertexShader();
const char* CopyFragmentShader();

}  // namespace fx
