// An effect program (main, pre-pass or state): the kit's uniforms (clock, viewport, one per
// parameter) and the framework's, resolved once after linking, and the one function that binds
// the published fields for it.
#pragma once

#include <cstdint>

#include "ffgl_kit/qs_plugin.h"
#include "gl_kit/uniforms.h"
#include "pass_core/frame_context.h"
#include "pass_core/pass_scope.h"
#include "pass_core/sampler_table.h"
#include "pass_core/texture_units.h"

namespace framework {

using pass_core::FrameContext;
using pass_core::TextureUnits;

struct EffectUniforms {
  GLint maxUV = -1, fieldTexel = -1, resolution = -1, beatClock = -1;
  GLint preTexel = -1;
  GLint stateTexel = -1, stateDt = -1, stateIter = -1;
  GLint echoAge = -1, echoCount = -1;
  // The fields the program reads, on their units: a field nobody reads stays unbound.
  pass_core::FieldUnits sampled;
};

inline constexpr gl_kit::UniformName<EffectUniforms> kEffectUniforms[] = {
    {"maxUV", &EffectUniforms::maxUV},
    {"fieldTexel", &EffectUniforms::fieldTexel},
    {"resolution", &EffectUniforms::resolution},
    {"beatClock", &EffectUniforms::beatClock},
    {"preTexel", &EffectUniforms::preTexel},
    {"stateTexel", &EffectUniforms::stateTexel},
    {"stateDt", &EffectUniforms::stateDt},
    {"stateIter", &EffectUniforms::stateIter},
    {"echoAge", &EffectUniforms::echoAge},
    {"echoCount", &EffectUniforms::echoCount}};

// The framework's locations in a linked effect program, with its samplers pointed at the units of
// `fields`, the fields the pipeline publishes for effect programs on the units it gave them.
EffectUniforms ResolveEffectUniforms(const gl_kit::ShaderProgram& program, const pass_core::FieldUnits& fields);

// One linked effect program with both sets of locations.
struct EffectProgram {
  gl_kit::ShaderProgram program;
  ffgl_kit::KitUniforms kit;
  EffectUniforms fx;

  // Compiles `text` completed by the effect's kit header and resolves both sets of locations;
  // false leaves nothing behind.
  // `vertexText` is the kit's screen-quad vertex stage unless a pass draws other geometry.
  bool Compile(const ffgl_kit::Plugin& effect, const std::string& text, const pass_core::FieldUnits& fields,
               const char* vertexText = ffgl_kit::Plugin::kVertexShader);
  void Release();
};

// Binds every field published so far this frame that the program reads (the frame input among
// them) on its unit, and sends the program in use maxUV, fieldTexel and what describes the frame-memory
// images it got (preTexel, stateTexel and stateDt, echoAge and echoCount).
void BindPublishedFields(const EffectUniforms& uniforms, const FrameContext& frame, TextureUnits& units);

// For the passes before the main pass (pre-pass, state): the kit's uniforms from `effect`, the
// published fields, and the beat clock without the bar boundary the main pass may still count.
void BindEarlyEffectPass(const ffgl_kit::Plugin& effect, const EffectProgram& program, const FrameContext& frame,
                         TextureUnits& units);

}  // namespace framework
