// The quick-start plugin: keeps the plugin's fragment text, completes program texts with the kit
// header and one uniform per parameter, owns the full-screen quad, keeps the clock, and hands each
// frame to RenderFrame. The effect compiles and binds its programs itself and sends them the
// kit's uniforms when it draws with them.
#pragma once

#include <string>
#include <vector>

#include "ffgl_kit/ffgl_plugin.h"
#include "ffgl_kit/plugin_clock.h"
#include "gl_kit/screen_quad.h"
#include "gl_kit/shader_program.h"

namespace ffgl_kit {

// The locations of the kit's uniforms in one program completed by CompleteFragment, resolved once
// after linking: the clock and viewport uniforms, and one per parameter in parameter order.
struct KitUniforms {
  GLint time = -1, deltaTime = -1, frame = -1, resolution = -1, bpm = -1, phase = -1;
  std::vector<GLint> params;
  // What the program holds: a uniform keeps its value in the program, so a parameter the user
  // did not move is not sent again. Not a number until first sent.
  mutable std::vector<float> sentParams;
};

class Plugin : public CFFGLPlugin {
 public:
  FFResult InitGL(const ffgl_kit::Viewport& viewport) final;
  FFResult ProcessOpenGL(const ffgl_kit::ProcessOpenGLStruct& frame) final;
  FFResult DeInitGL() final;
  void SetTime(double seconds) override;

  // The kit vertex shader: the quad's `vUV` scaled by `maxUV` becomes `i_uv`.
  static const char* const kVertexShader;
  // The fragment header every program gets, followed by the parameter uniforms.
  static const char* const kFragmentHeader;

  // Header + one "uniform float NAME;" line per parameter, in index order + `text`.
  std::string CompleteFragment(const std::string& text) const;
  const std::string& GetFragmentShader() const { return fragmentShader_; }

  KitUniforms ResolveKitUniforms(const gl_kit::ShaderProgram& program) const;
  // To the program in use: time, deltaTime, frame, resolution (the viewport size), bpm and phase.
  void SendDefaultUniforms(const KitUniforms& uniforms) const;
  // To the program in use: every parameter's value that differs from what it holds.
  void SendParams(const KitUniforms& uniforms) const;

 protected:
  Plugin() = default;

  // Hooks for the effect: after the quad exists; once per frame; on release.
  virtual FFResult Initialise() { return ffgl_kit::kSuccess; }
  virtual FFResult RenderFrame(const ffgl_kit::ProcessOpenGLStruct& frame) = 0;
  virtual void ReleaseGL() {}

  void AddParam(std::shared_ptr<Param> param) { CFFGLPluginManager::AddParam(std::move(param)); }
  void SetFragmentShader(std::string text) { fragmentShader_ = std::move(text); }

  const gl_kit::ScreenQuad& Quad() const { return quad_; }
  const PluginClock& Clock() const { return clock_; }

 private:
  std::string fragmentShader_;
  gl_kit::ScreenQuad quad_;
  PluginClock clock_;
};

}  // namespace ffgl_kit
