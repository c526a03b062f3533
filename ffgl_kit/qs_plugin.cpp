/*
 * Runs the plugin's life around the effect's hooks: InitGL builds the quad and then calls
 * Initialise, ProcessOpenGL advances the clock and calls RenderFrame, and DeInitGL releases both
 * sides. An effect completes its fragment text, resolves the uniform locations once the program is
 * linked, and sends values while that program is in use.
 */
#include "ffgl_kit/qs_plugin.h"

#include <limits>

#include "gl_kit/host_state_guard.h"

namespace ffgl_kit {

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

// The header already holds the #version line and the inputs, so the text must not repeat them.
// Each parameter name goes into the source as it is and must be a valid GLSL identifier: "gain"
// becomes "uniform float gain;".
std::string Plugin::CompleteFragment(const std::string& text) const {
  std::string completed = kFragmentHeader;
  for (const auto& param : GetParams())
    if (param->GetType() == ffgl_kit::kParamStandard || param->GetType() == ffgl_kit::kParamOption)
      completed += "uniform float " + param->GetName() + ";\n";
  completed += text;
  return completed;
}

FFResult Plugin::InitGL(const ffgl_kit::Viewport& viewport) {
  // Set first so that Initialise can already read the viewport.
  SetViewport(viewport);
  // When the quad fails, Initialise is skipped but DeInitGL still calls ReleaseGL, so that hook
  // must cope with resources that were never created.
  if (!quad_.Create() || Initialise() != ffgl_kit::kSuccess) {
    DeInitGL();
    return ffgl_kit::kFailure;
  }
  return ffgl_kit::kSuccess;
}

FFResult Plugin::ProcessOpenGL(const ffgl_kit::ProcessOpenGLStruct& frame) {
  // Before the first draw; the host's own state comes back when the frame ends, however it ends.
  gl_kit::HostStateGuard hostState;
  // Must precede RenderFrame, which would otherwise send the previous frame's time.
  clock_.Advance();
  return RenderFrame(frame);
}

FFResult Plugin::DeInitGL() {
  quad_.Release();
  ReleaseGL();
  return ffgl_kit::kSuccess;
}

void Plugin::SetTime(double seconds) {
  CFFGLPlugin::SetTime(seconds);
  clock_.OnHostTime(seconds);
}

KitUniforms Plugin::ResolveKitUniforms(const gl_kit::ShaderProgram& program) const {
  KitUniforms uniforms;
  uniforms.time = program.Location("time");
  uniforms.deltaTime = program.Location("deltaTime");
  uniforms.frame = program.Location("frame");
  uniforms.resolution = program.Location("resolution");
  uniforms.bpm = program.Location("bpm");
  uniforms.phase = program.Location("phase");
  // A parameter the program does not use still gets its entry, -1, so that positions match the
  // parameter list.
  for (const auto& param : GetParams()) uniforms.params.push_back(program.Location(param->GetName().c_str()));
  // NaN compares unequal to everything, so the first SendParams sends every value, even 0.
  uniforms.sentParams.assign(uniforms.params.size(), std::numeric_limits<float>::quiet_NaN());
  return uniforms;
}

void Plugin::SendDefaultUniforms(const KitUniforms& uniforms) const {
  // Only what the program reads: each call costs host time, and most programs read few of these.
  if (uniforms.time >= 0) glUniform1f(uniforms.time, clock_.Time());
  if (uniforms.deltaTime >= 0) glUniform1f(uniforms.deltaTime, clock_.DeltaTime());
  if (uniforms.frame >= 0) glUniform1i(uniforms.frame, clock_.Frame());
  if (uniforms.resolution >= 0)
    glUniform2f(uniforms.resolution, static_cast<float>(GetViewport().width), static_cast<float>(GetViewport().height));
  if (uniforms.bpm >= 0) glUniform1f(uniforms.bpm, GetBpm());
  if (uniforms.phase >= 0) glUniform1f(uniforms.phase, GetBarPhase());
}

void Plugin::SendParams(const KitUniforms& uniforms) const {
  const auto& params = GetParams();
  // The second bound skips parameters added after the locations were resolved.
  for (size_t i = 0; i < params.size() && i < uniforms.params.size(); ++i) {
    const float value = params[i]->GetValue();
    // Not-a-number is never stored as a value, and never equals the first-time marker.
    if (value == uniforms.sentParams[i]) continue;
    // OpenGL silently ignores location -1, so unused parameters need no test here.
    glUniform1f(uniforms.params[i], value);
    uniforms.sentParams[i] = value;
  }
}

}  // namespace ffgl_kit
