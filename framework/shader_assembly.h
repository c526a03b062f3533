// Turns an effect's one fragment text into the framework's program texts: the main program (the
// effect wrapped by the output stage), and the optional pre-pass and state programs. Pure text
// work, done once in the effect's constructor; no GL.
#pragma once

#include <string>

namespace framework {

// Rewrites calls of the GLSL built-ins that misbehave at the edges of their domain into calls of
// their safe `fx` versions: smoothstep, normalize, sqrt, pow, atan, log2, log, in that order.
std::string RewriteSafeMath(std::string text);

// Replaces the first occurrence of `from` only.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to);

// Replaces every occurrence, resuming the search right after each replacement.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

struct AssemblySwitches {
  bool make3D = false;
  bool motionReveal = false;
  bool preOn = false;
  bool stateOn = false;
};

struct AssembledPrograms {
  std::string main;
  std::string pre;    // empty unless the pre-pass is on
  std::string state;  // empty unless the state pass is on
  // When the pre-pass is on and the effect tests its tiles (UsesPreWorkTest): `pre` and `preLight`
  // are drawn in tiles, the full program where `preTiles` marked a tile, the light one elsewhere.
  std::string preLight;
  std::string preTiles;
};

// The library pieces the programs are built from (normally the shader library's own texts).
struct ShaderPieces {
  std::string safeMath;
  std::string commonPrelude;
  std::string outputStageMain;
};

// What the output stage declares ahead of the prelude: fxUV, fxUV0 and the fields only it reads.
const char* OutputStageDeclarations();

// An effect that reads the body's velocity or inertia itself handles its inertia; every other
// effect is displaced by the output stage's generic inertia.
bool UsesGenericInertia(const std::string& effectText);
// Whether any of the effect's programs asks the soft-mask windows for a reach test.
bool UsesSoftMaskWindows(const std::string& effectText);
// Whether the effect tells, with `bool fxPreWork( vec2 lo, vec2 hi )`, which tiles of the pre-pass
// may need its full work: whether fxPre, for any pixel whose uv lies in lo..hi, may give anything
// other than it gives with FX_PRE_LIGHT 1. The pre-pass is then drawn in tiles, and the tiles that
// need no full work run the light program only.
bool UsesPreWorkTest(const std::string& effectText);

AssembledPrograms AssemblePrograms(const std::string& effectText, const AssemblySwitches& switches,
                                   const ShaderPieces& pieces);

// The program that fills an effect's table: the effect's `fill( ivec2 texel, ivec2 tableSize )`
// for every texel of the table.
std::string AssembleTableProgram(const std::string& effectText, const std::string& fill, const ShaderPieces& pieces);

// The pieces of the shader library.
const ShaderPieces& LibraryPieces();

}  // namespace framework
