// The shader library: the GLSL texts every effect program is built from. The texts live as real
// .glsl files beside this header (so validators and editors can read them) and are embedded into
// the binary at build time.
#pragma once

#include <string>

namespace shaders {

// The `fx` safe versions of pow, sqrt, log, log2, atan, normalize and smoothstep, beginning with
// a newline. Placed before the rewritten text and never rewritten itself.
const char* SafeMath();

// The "RuvoFX common" prelude: the uniform interface, accessors, coordinate and compositing
// helpers, hashes and noise, then (after the "end common" line) the extension section with the
// physics helpers, the Studio 3D conversion and the HUD overlay. Begins with a newline. Written
// with the built-in names; the assembly rewrites it together with the effect. Built once, on
// first use.
const std::string& CommonPrelude();

// The output stage's main(): generic inertia, the call of fxMainRuvo(), Studio 3D and motion
// reveal, each under its FX_ switch. Begins with a newline. Expects fxUV, fxUV0 and revealField to
// be declared at the top of the program.
const char* OutputStageMain();

}  // namespace shaders
