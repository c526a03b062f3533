#include "debris/debris_programs.h"

#include "debris_shader_text.h"

namespace fx {

namespace {

// The version line, then the shared pieces, then the pass, each with a #line so a compile error
// names the right line of its own piece (pieces numbered 1, 2, 3 in that order).
std::string Assemble(const char* pass, bool withReach) {
  std::string text = "#version 410 core\n#line 1 1\n";
  text += debris_glsl::kDebrisCommonGlsl;
  if (withReach) {
    text += "\n#line 1 2\n";
    text += debris_glsl::kDebrisReachGlsl;
  }
  text += "\n#line 1 3\n";
  text += pass;
  return text;
}

}  // namespace

std::string DebrisSimulationFragment() { return Assemble(debris_glsl::kDebrisSimulationFrag, false); }
std::string DebrisAtlasFragment() { return Assemble(debris_glsl::kDebrisAtlasFrag, false); }
std::string DebrisTilesFragment() { return Assemble(debris_glsl::kDebrisTilesFrag, true); }
std::string DebrisRenderingFragment() { return Assemble(debris_glsl::kDebrisRenderingFrag, true); }
const char* DebrisVertexShader() { return debris_glsl::kDebrisVert; }

bool DebrisPrograms::Compile() {
  const char* vertex = DebrisVertexShader();
  return simulation.Compile(vertex, DebrisSimulationFragment()) && atlas.Compile(vertex, DebrisAtlasFragment()) &&
         tiles.Compile(vertex, DebrisTilesFragment()) && rendering.Compile(vertex, DebrisRenderingFragment());
}

void DebrisPrograms::Release() {
  simulation.Release();
  atlas.Release();
  tiles.Release();
  rendering.Release();
}

}  // namespace fx
