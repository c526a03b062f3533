// An effect program (main, pre-pass or state): the kit's uniforms (clock, viewport, one per
// parameter) and the framework's, resolved once after linking, and the one function that binds
// the analysis fields for it.
#pragma once

#include <array>
#include <cstdint>

#include "ffgl_kit/qs_plugin.h"
#include "gl_kit/uniforms.h"
#include "pass_core/frame_context.h"
#include "pass_core/pass_scope.h"

namespace framework {

using pass_core::FrameContext;
using pass_core::TextureUnits;

struct EffectUniforms {
  GLint inputTexture = -1, maxUV = -1, fieldTexel = -1, resolution = -1, beatClock = -1;
  GLint preTex = -1, preTexel = -1;
  GLint stateTex = -1, stateTexel = -1, stateDt = -1, stateIter = -1;
  GLint echoTex0 = -1, echoTex1 = -1, echoTex2 = -1, echoTex3 = -1, echoAge = -1, echoCount = -1;

  // Points a sampler of the program in use at its unit. A program keeps its uniforms and every
  // sampler has one fixed unit, so each is sent once, the first frame its texture is bound, and
  // not again until the locations are resolved anew.
  void PointSampler(GLint sampler, unsigned unit) const;
  // The location of the sampler an analysis field is read through, -1 when the program does not
  // read it; looked up the first time the field is bound, then kept.
  GLint FieldSampler(pass_core::Field field) const;

 private:
  friend EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program);

  GLuint program_ = 0;
  mutable uint32_t pointedUnits_ = 0;  // one bit per unit already sent
  struct FieldLocation {
    pass_core::Field field;
    GLint location;
  };
  mutable std::array<FieldLocation, pass_core::kMaxFields> fieldLocations_{};
  mutable size_t fieldLocationCount_ = 0;
};

inline constexpr gl_kit::UniformName<EffectUniforms> kEffectUniforms[] = {
    {"inputTexture", &EffectUniforms::inputTexture},
    {"maxUV", &EffectUniforms::maxUV},
    {"fieldTexel", &EffectUniforms::fieldTexel},
    {"resolution", &EffectUniforms::resolution},
    {"beatClock", &EffectUniforms::beatClock},
    {"preTex", &EffectUniforms::preTex},
    {"preTexel", &EffectUniforms::preTexel},
    {"stateTex", &EffectUniforms::stateTex},
    {"stateTexel", &EffectUniforms::stateTexel},
    {"stateDt", &EffectUniforms::stateDt},
    {"stateIter", &EffectUniforms::stateIter},
    {"echoTex0", &EffectUniforms::echoTex0},
    {"echoTex1", &EffectUniforms::echoTex1},
    {"echoTex2", &EffectUniforms::echoTex2},
    {"echoTex3", &EffectUniforms::echoTex3},
    {"echoAge", &EffectUniforms::echoAge},
    {"echoCount", &EffectUniforms::echoCount}};

// The framework's locations in a linked effect program, no sampler pointed yet.
EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program);

// One linked effect program with both sets of locations.
struct EffectProgram {
  gl_kit::ShaderProgram program;
  ffgl_kit::KitUniforms kit;
  EffectUniforms fx;

  // Compiles `text` completed by the effect's kit header; false leaves nothing behind.
  bool Compile(const ffgl_kit::Plugin& effect, const std::string& text);
  // Resolves the locations of a program that was compiled elsewhere (the kit's main program).
  void Resolve(const ffgl_kit::Plugin& effect);
  void Release();
};

// Binds the frame input and every analysis field published this frame on its unit and sends
// their uniforms (with maxUV and fieldTexel) to the program in use.
void BindAnalysisFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units);

}  // namespace framework
