#include "framework/shader_assembly.h"

#include "shaders/shader_library.h"

namespace framework {
namespace {

// Lines 5 to 7 of the main program and the whole declaration block of the other two.
const char* const kOutputStageDeclarations =
    "vec2 fxUV;\n"
    "vec2 fxUV0;\n"
    "uniform sampler2D revealField;\n";

const char* const kPreMain =
    "\nvoid main() { fragColor = clamp( fxPre( i_uv / maxUV ), vec4( -65000.0 ), vec4( 65000.0 ) ); }\n";
// The pre-pass in tiles: each fragment computes its uv from its position, and keeps to its tile
// (a tile at the target's far edge is drawn moved inside, over pixels of its neighbours).
const char* const kTiledPreMain =
    "\nflat in vec4 tileRect;\n"
    "void main()\n{\n"
    "\tif ( any( lessThan( gl_FragCoord.xy, tileRect.xy ) ) || any( greaterThanEqual( gl_FragCoord.xy, tileRect.zw ) ) )"
    " discard;\n"
    "\tfragColor = clamp( fxPre( gl_FragCoord.xy * preTexel ), vec4( -65000.0 ), vec4( 65000.0 ) );\n}\n";
// One texel per tile: whether the effect's test asks for the full work over the uv of the tile's
// pixel centres (tiles at the far edges end at the target's edge).
const char* const kPreTilesMain =
    "\nuniform float tileSide;\n"
    "void main()\n{\n"
    "\tvec2 first = floor( gl_FragCoord.xy ) * tileSide;\n"
    "\tvec2 last = min( first + tileSide, floor( 1.0 / preTexel + 0.5 ) ) - 1.0;\n"
    "\tfragColor = vec4( fxPreWork( ( first + 0.5 ) * preTexel, ( last + 0.5 ) * preTexel ) ? 1.0 : 0.0 );\n}\n";
const char* const kStateMain =
    "\nvoid main() { fragColor = clamp( fxState( i_uv / maxUV ), vec4( 0.0 ), vec4( 65000.0 ) ); }\n";

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A name is a call when it does not continue another identifier or member access and the next
// character after blanks and tabs is "(". Line breaks do not count as blanks here.
bool isCallAt(const std::string& text, size_t at, size_t nameLength) {
  if (at > 0) {
    const char before = text[at - 1];
    if (isAsciiAlnum(before) || before == '.' || before == '_') return false;
  }
  size_t next = at + nameLength;
  while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
  return next < text.size() && text[next] == '(';
}

void rewriteCalls(std::string& text, const std::string& name, const std::string& replacement) {
  size_t at = text.find(name);
  while (at != std::string::npos) {
    if (isCallAt(text, at, name.size())) {
      text.replace(at, name.size(), replacement);
      at = text.find(name, at + replacement.size());
    } else {
      at = text.find(name, at + 1);
    }
  }
}

const char* flag(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string RewriteSafeMath(std::string text) {
  static const struct {
    const char* name;
    const char* replacement;
  } kRewrites[] = {
      {"smoothstep", "fxSmoothstep"}, {"normalize", "fxNormalize"}, {"sqrt", "fxSqrt"}, {"pow", "fxPow"},
      {"atan", "fxAtan"},             {"log2", "fxLog2"},           {"log", "fxLog"},
  };
  for (const auto& rewrite : kRewrites) rewriteCalls(text, rewrite.name, rewrite.replacement);
  return text;
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    at = text.find(from, at + to.size());
  }
  return text;
}

const char* OutputStageDeclarations() { return kOutputStageDeclarations; }

bool UsesSoftMaskWindows(const std::string& effectText) {
  return effectText.find("softMaskMaxIn") != std::string::npos;
}

bool UsesPreWorkTest(const std::string& effectText) { return effectText.find("fxPreWork") != std::string::npos; }

bool UsesGenericInertia(const std::string& effectText) {
  return effectText.find("bodyVel") == std::string::npos && effectText.find("inertia") == std::string::npos;
}

AssembledPrograms AssemblePrograms(const std::string& effectText, const AssemblySwitches& switches,
                                   const ShaderPieces& pieces) {
  // An effect that handles the body's inertia itself must not be displaced a second time.
  const bool effectHandlesInertia = !UsesGenericInertia(effectText);
  const std::string switchBlock = std::string("#define FX_GENERIC_INERTIA ") + flag(!effectHandlesInertia) +
                                  "\n#define FX_MAKE_3D " + flag(switches.make3D) +
                                  "\n#define FX_MOTION_REVEAL " + flag(switches.motionReveal) + "\n" +
                                  kOutputStageDeclarations;

  AssembledPrograms programs;
  const std::string mainEffect =
      ReplaceAll(ReplaceFirst(effectText, "void main()", "void fxMainRuvo()"), "i_uv", "fxUV");
  programs.main = switchBlock + pieces.safeMath +
                  RewriteSafeMath(pieces.commonPrelude + mainEffect + pieces.outputStageMain);

  // In the pre and state programs the effect's main is compiled but never called.
  const std::string unusedMainEffect = ReplaceFirst(effectText, "void main()", "void fxUnusedMainRuvo()");
  if (switches.preOn && UsesPreWorkTest(effectText)) {
    const auto pre = [&](const char* light, const char* preMain) {
      return std::string("#define FX_PRE 1\n#define FX_PRE_LIGHT ") + light + "\n" + kOutputStageDeclarations +
             pieces.safeMath + RewriteSafeMath(pieces.commonPrelude + unusedMainEffect + preMain);
    };
    programs.pre = pre("0", kTiledPreMain);
    programs.preLight = pre("1", kTiledPreMain);
    programs.preTiles = pre("0", kPreTilesMain);
  } else if (switches.preOn) {
    programs.pre = std::string("#define FX_PRE 1\n") + kOutputStageDeclarations + pieces.safeMath +
                   RewriteSafeMath(pieces.commonPrelude + unusedMainEffect + kPreMain);
  }
  if (switches.stateOn)
    programs.state = std::string("#define FX_STATE 1\n") + kOutputStageDeclarations + pieces.safeMath +
                     RewriteSafeMath(pieces.commonPrelude + unusedMainEffect + kStateMain);
  return programs;
}

std::string AssembleTableProgram(const std::string& effectText, const std::string& fill, const ShaderPieces& pieces) {
  const std::string unusedMainEffect = ReplaceFirst(effectText, "void main()", "void fxUnusedMainRuvo()");
  const std::string tableMain = "\nuniform vec2 tableSize;\nvoid main() { fragColor = " + fill +
                                "( ivec2( gl_FragCoord.xy ), ivec2( tableSize ) ); }\n";
  return std::string("#define FX_TABLE 1\n") + kOutputStageDeclarations + pieces.safeMath +
         RewriteSafeMath(pieces.commonPrelude + unusedMainEffect + tableMain);
}

const ShaderPieces& LibraryPieces() {
  static const ShaderPieces pieces{shaders::SafeMath(), shaders::CommonPrelude(), shaders::OutputStageMain()};
  return pieces;
}

}  // namespace framework
