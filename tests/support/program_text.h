// Program texts for testing the shader library, built the way the framework builds an effect's
// programs: the kit's fragment header and parameter uniforms, the switch or declaration block,
// the safe math, then the rewritten prelude, effect text and entry point. Pure text, no GL.
#pragma once

#include <string>
#include <vector>

namespace probe {

// The values of the main program's three preprocessor switches.
struct Switches {
  bool genericInertia = false;
  bool make3D = false;
  bool motionReveal = false;
};

// Names of the parameter uniforms the kit declares for the fire effect: its eight own
// parameters, then the fifteen framework parameters.
const std::vector<std::string>& FireParameterNames();
// Only the framework parameters that every effect has, whatever its set-up: no motion
// parameters and no Studio_3D.
const std::vector<std::string>& MinimalParameterNames();

// The kit's fragment header followed by one "uniform float NAME;" line per parameter.
std::string KitPrefix(const std::vector<std::string>& parameters = FireParameterNames());

// "#define FX_GENERIC_INERTIA g" ... "#define FX_MOTION_REVEAL r", then the output-stage declarations.
std::string SwitchBlock(const Switches& switches);
// "#define FX_PRE 1", then the output-stage declarations.
std::string PreDeclarationBlock();

// The assembly's safe-math rewriting.
std::string Rewrite(const std::string& text);

// The effect's text as the main program sees it: first "void main()" renamed to the function
// the output stage calls, every "i_uv" read as "fxUV".
std::string AsMainEffect(const std::string& effectText);

// kit prefix + declarations + safe math + R( prelude + tail ): the frame every library program
// shares. `tail` is whatever follows the prelude (effect text, entry point).
std::string LibraryProgram(const std::string& declarations, const std::string& tail,
                           const std::vector<std::string>& parameters = FireParameterNames());

// A complete main program around `effectText` (which has its own "void main()").
std::string MainProgram(const Switches& switches, const std::string& effectText,
                        const std::vector<std::string>& parameters = FireParameterNames());
// A complete pre-pass program around `effectText` (which must define fxPre).
std::string PreProgram(const std::string& effectText);

// A main() that writes the value of expression k (a float, vec2, vec3, vec4, int or bool,
// padded with zeros to a vec4) into the pixel at x = k of a one-row target. The expressions are
// not rewritten, so a test can call a built-in next to its safe version.
std::string ExpressionMain(const std::vector<std::string>& expressions);

}  // namespace probe
