/*
 * Builds the main program from a fixed vertex shader and a completed fragment text, then renders
 * each frame with it bound. InitGL compiles, creates the quad and calls Initialise; ProcessOpenGL
 * advances the clock, sends the uniforms and calls RenderFrame. DeInitGL releases the GL objects,
 * also after a failed InitGL.
 */
#include "kit/qs_plugin.h"

#include "kit/scoped_bindings.h"

namespace ffglqs {

// maxUV scales the quad's 0..1 range to the used part of a texture: with 0.5, a vUV of 1 becomes
// 0.5. It is zero after linking until set.
const char* const Plugin::kVertexShader = R"(#version 410 core
layout( location = 0 ) in vec4 vPosition;
layout( location = 1 ) in vec2 vUV;
uniform vec2 maxUV;
out vec2 i_uv;
void main()
{
	gl_Position = vPosition;
	i_uv = vUV * maxUV;
}
)";

const char* const Plugin::kFragmentHeader = R"(#version 410 core
out vec4 fragColor;
uniform vec2 resolution;
uniform float time;
uniform float deltaTime;
uniform int frame;
uniform float bpm;
uniform float phase;
in vec2 i_uv;
uniform sampler2D inputTexture;
)";

std::string Plugin::CompleteFragment(const std::string& text) const {
  // GLSL requires the version line first, so the text must not bring its own. A standard parameter
  // named speed adds "uniform float speed;", so names must be valid GLSL identifiers.
  std::string completed = kFragmentHeader;
  for (const auto& param : GetParams())
    if (param->GetType() == ffgl::kParamStandard || param->GetType() == ffgl::kParamOption)
      completed += "uniform float " + param->GetName() + ";\n";
  completed += text;
  return completed;
}

FFResult Plugin::InitGL(const ffgl::Viewport& viewport) {
  SetViewport(viewport);
  // The chain stops at the first failure, so ReleaseGL must cope with Initialise never having run.
  if (!mainProgram_.Compile(kVertexShader, CompleteFragment(fragmentShader_)) || !quad_.Create() ||
      Initialise() != ffgl::kSuccess) {
    DeInitGL();
    return ffgl::kFailure;
  }
  return ffgl::kSuccess;
}

FFResult Plugin::ProcessOpenGL(const ffgl::ProcessOpenGLStruct& frame) {
  clock_.Advance();
  ffglex::ScopedShaderBinding programBinding(mainProgram_.GetGLID());
  SendDefaultUniforms(mainProgram_);
  SendParams(mainProgram_);
  return RenderFrame(frame);
}

FFResult Plugin::DeInitGL() {
  mainProgram_.Release();
  quad_.Release();
  ReleaseGL();
  return ffgl::kSuccess;
}

void Plugin::SetTime(double seconds) {
  CFFGLPlugin::SetTime(seconds);
  clock_.OnHostTime(seconds);
}

void Plugin::SendDefaultUniforms(const ffglex::ShaderProgram& program) const {
  program.Set("time", clock_.Time());
  program.Set("deltaTime", clock_.DeltaTime());
  program.SetInt("frame", clock_.Frame());
  program.Set("resolution", static_cast<float>(GetViewport().width), static_cast<float>(GetViewport().height));
  program.Set("bpm", GetBpm());
  program.Set("phase", GetBarPhase());
}

void Plugin::SendParams(const ffglex::ShaderProgram& program) const {
  for (const auto& param : GetParams()) program.Set(param->GetName().c_str(), param->GetValue());
}

}  // namespace ffglqs
