/*
 * Joins pieces of GLSL into complete programs, working on strings alone. MainProgram and
 * PreProgram each adapt the effect's text, add an entry point and pass both to LibraryProgram,
 * which puts the kit prefix, the declarations and the safe math in front. ExpressionMain instead
 * writes an entry point of its own, to be appended to a finished program head.
 */
#include "tests/support/program_text.h"

#include "ffgl_kit/qs_plugin.h"
#include "framework/shader_assembly.h"
#include "shaders/shader_library.h"

namespace probe {
namespace {

const std::string kOutputStageDeclarations = framework::OutputStageDeclarations();

// Dividing by maxUV undoes the vertex stage's scaling, so fxPre gets coordinates from 0 to 1. Each
// channel is clamped: 70000 comes out as 65000.
const char* const kPreMain =
    "\nvoid main() { fragColor = clamp( fxPre( i_uv / maxUV ), vec4( -65000.0 ), vec4( 65000.0 ) ); }\n";

// A switch that is off is still defined, as 0, so shader text can test its value with #if.
std::string define(const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); }

}  // namespace

const std::vector<std::string>& FireParameterNames() {
  static const std::vector<std::string> names{
      "Palette",     "Height",   "Intensity", "Flame_Scale", "Turbulence",  "Speed",        "Body_Burn", "Sparks",
      "Motion_Mode", "Motion",   "Motion_Sens", "Motion_Decay", "Studio_3D", "Debris",     "Collide",   "Ground",
      "Material",    "Edge_Smooth", "Inertia", "Scope",       "Mask_Source", "Luma_Key",   "Render_Scale"};
  return names;
}

const std::vector<std::string>& MinimalParameterNames() {
  static const std::vector<std::string> names{"Debris",  "Collide", "Ground",      "Material", "Edge_Smooth",
                                              "Inertia", "Scope",   "Mask_Source", "Luma_Key", "Render_Scale"};
  return names;
}

std::string KitPrefix(const std::vector<std::string>& parameters) {
  std::string text = ffgl_kit::Plugin::kFragmentHeader;
  for (const std::string& name : parameters) text += "uniform float " + name + ";\n";
  return text;
}

std::string SwitchBlock(const Switches& switches) {
  return define("FX_GENERIC_INERTIA", switches.genericInertia) + define("FX_MAKE_3D", switches.make3D) +
         define("FX_MOTION_REVEAL", switches.motionReveal) + kOutputStageDeclarations;
}

std::string PreDeclarationBlock() { return std::string("#define FX_PRE 1\n") + kOutputStageDeclarations; }

std::string Rewrite(const std::string& text) { return framework::RewriteSafeMath(text); }

// Has to run before the output stage is appended, as MainProgram does; otherwise the output
// stage's own i_uv would be renamed too.
std::string AsMainEffect(const std::string& effectText) {
  return framework::ReplaceAll(framework::ReplaceFirst(effectText, "void main()", "void fxMainRuvo()"), "i_uv", "fxUV");
}

// The safe math is joined as it is; only the prelude and the tail go through Rewrite.
std::string LibraryProgram(const std::string& declarations, const std::string& tail,
                           const std::vector<std::string>& parameters) {
  return KitPrefix(parameters) + declarations + shaders::SafeMath() + Rewrite(shaders::CommonPrelude() + tail);
}

std::string MainProgram(const Switches& switches, const std::string& effectText,
                        const std::vector<std::string>& parameters) {
  return LibraryProgram(SwitchBlock(switches), AsMainEffect(effectText) + shaders::OutputStageMain(), parameters);
}

// kPreMain brings its own main(), and a shader may have only one, so the effect's is renamed and
// left uncalled.
std::string PreProgram(const std::string& effectText) {
  return LibraryProgram(PreDeclarationBlock(),
                        framework::ReplaceFirst(effectText, "void main()", "void fxUnusedMainRuvo()") + kPreMain);
}

// The probeOut overloads let the GLSL compiler choose the padding from each expression's type, so
// the caller need not state it. gl_FragCoord.x is a pixel centre, and int() cuts 2.5 down to index
// 2.
std::string ExpressionMain(const std::vector<std::string>& expressions) {
  std::string text =
      "\nvec4 probeOut( float v ) { return vec4( v, 0.0, 0.0, 0.0 ); }\n"
      "vec4 probeOut( vec2 v ) { return vec4( v, 0.0, 0.0 ); }\n"
      "vec4 probeOut( vec3 v ) { return vec4( v, 0.0 ); }\n"
      "vec4 probeOut( vec4 v ) { return v; }\n"
      "vec4 probeOut( int v ) { return vec4( float( v ), 0.0, 0.0, 0.0 ); }\n"
      "vec4 probeOut( bool v ) { return vec4( v ? 1.0 : 0.0, 0.0, 0.0, 0.0 ); }\n"
      "void main()\n{\n\tint probeIndex = int( gl_FragCoord.x );\n\tvec4 probeValue = vec4( 0.0 );\n";
  // The second expression becomes "else if ( probeIndex == 1 ) ...". A pixel past the last
  // expression matches no branch and keeps the zero vector.
  for (size_t k = 0; k < expressions.size(); ++k)
    text += "\t" + std::string(k == 0 ? "" : "else ") + "if ( probeIndex == " + std::to_string(k) +
            " ) probeValue = probeOut( " + expressions[k] + " );\n";
  text += "\tfragColor = probeValue;\n}\n";
  return text;
}

}  // namespace probe
