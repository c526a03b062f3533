// What the passes that draw one program around one function of the effect's text share (the
// pre-pass's fxPre, the state's fxState, an effect's table): the effect that completes and feeds
// the program, its assembled text, the program and the quad it is drawn with.
#pragma once

#include <string>

#include "ffgl_kit/qs_plugin.h"
#include "framework/effect_program.h"
#include "framework/effect_program_pass.h"

namespace framework {

class EffectFunctionPass : public EffectProgramPass {
 protected:
  // `effect` completes the program text and sends its uniforms; `text` is the assembled program.
  // Both outlive the pass.
  EffectFunctionPass(const ffgl_kit::Plugin& effect, const std::string& text) : effect_(effect), text_(text) {}

  // Takes the quad and compiles the program against the fields effect programs read; false
  // leaves nothing behind.
  bool CompileProgram(const pass_core::PassBuilder& builder,
                      const char* vertexText = ffgl_kit::Plugin::kVertexShader) {
    quad_ = &builder.Quad();
    return program_.Compile(effect_, text_, builder.EffectFields(), vertexText);
  }

  const ffgl_kit::Plugin& effect_;
  const std::string& text_;
  const gl_kit::ScreenQuad* quad_ = nullptr;
  EffectProgram program_;
};

}  // namespace framework
