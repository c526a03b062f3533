// The text work that turns an effect's fragment shader into the framework's programs.
#include <gtest/gtest.h>

#include "framework/shader_assembly.h"

namespace {

// Checks string transformations alone, with no GL context and no shader compiled. RewriteSafeMath
// redirects calls of built-in maths functions to fx-prefixed ones, ReplaceAll and ReplaceFirst
// substitute plain text, and AssemblePrograms joins an effect with the framework's pieces into
// main, pre and state programs. Where the order of the parts matters, whole programs are compared
// character by character, so a moved line break or define has to be changed here too.
struct RewriteCase {
  const char* in;
  const char* out;
};

// A name counts as a call when no letter, digit, underscore or dot stands before it and an opening
// bracket follows, with only spaces or tabs between, which are kept. In "log2(x)" the shorter name
// log is not taken, because a 2 follows it instead of a bracket.
TEST(RewriteSafeMath, RewritesCallsOnly) {
  const RewriteCase cases[] = {
      {"sqrt(x)", "fxSqrt(x)"},  // at the very start of the text
      {"a = sqrt(x);", "a = fxSqrt(x);"},
      {"a = sqrt  (x);", "a = fxSqrt  (x);"},
      {"a = sqrt\t(x);", "a = fxSqrt\t(x);"},
      {"a = sqrt \t (x);", "a = fxSqrt \t (x);"},
      {"a = inversesqrt(x);", "a = inversesqrt(x);"},  // a letter precedes the name
      {"a = my_sqrt(x);", "a = my_sqrt(x);"},          // an underscore precedes it
      {"a = v.sqrt(x);", "a = v.sqrt(x);"},            // a dot precedes it
      {"a = 2sqrt(x);", "a = 2sqrt(x);"},              // a digit precedes it
      {"a = sqrtLength(x);", "a = sqrtLength(x);"},    // a longer name
      {"a = sqrt\n(x);", "a = sqrt\n(x);"},            // a line break is not a blank
      {"a = sqrt", "a = sqrt"},                        // the name ends the text
      {"a = sqrt   ", "a = sqrt   "},                  // the text ends while skipping blanks
      {"float sqrt2 = 1.4;", "float sqrt2 = 1.4;"},
      {"log2(x) + log(y)", "fxLog2(x) + fxLog(y)"},
      {"pow(a, b)*pow(c,d)", "fxPow(a, b)*fxPow(c,d)"},
      {"atan(y, x) + atan(t)", "fxAtan(y, x) + fxAtan(t)"},
      {"normalize(v) smoothstep(0.,1.,x)", "fxNormalize(v) fxSmoothstep(0.,1.,x)"},
      {"sqrt(sqrt(x))", "fxSqrt(fxSqrt(x))"},
      {"// a comment: pow(2, 3)", "// a comment: fxPow(2, 3)"},  // comments are text too
      {"Sqrt(x) SQRT(x)", "Sqrt(x) SQRT(x)"},                    // case-sensitive
      {"(sqrt(x))", "(fxSqrt(x))"},
      {"x*sqrt(y)", "x*fxSqrt(y)"},
      {"fxSqrt(x)", "fxSqrt(x)"},  // already safe: "x" precedes the name
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(framework::RewriteSafeMath(c.in), c.out) << "input: " << c.in;
}

// Matching is by plain substring, so the tail of my_i_uv changes as well; callers cannot rely on
// whole identifiers being respected.
TEST(ReplaceAll, IgnoresWordBoundariesAndResumesAfterEachReplacement) {
  EXPECT_EQ(framework::ReplaceAll("vec2 p = i_uv / maxUV; vec2 my_i_uv;", "i_uv", "fxUV"),
            "vec2 p = fxUV / maxUV; vec2 my_fxUV;");
  // Each of the three letters becomes two, giving six. Scanning the inserted text again would find
  // a new match every time and never end.
  EXPECT_EQ(framework::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(framework::ReplaceFirst("void main() void main()", "void main()", "void fxMainRuvo()"),
            "void fxMainRuvo() void main()");
}

class Assembly : public ::testing::Test {
 protected:
  framework::ShaderPieces pieces{"\n[safe sqrt(x)]", "\n[prelude pow(a,b)]", "\n[output main() sqrt(y)]"};
};

TEST_F(Assembly, MainProgramIsSwitchesSafeMathThenTheRewrittenRest) {
  framework::AssemblySwitches switches;
  switches.make3D = true;
  switches.motionReveal = true;
  const std::string effect = "void main() { fragColor = vec4(sqrt(i_uv.x)); }";
  const framework::AssembledPrograms programs = framework::AssemblePrograms(effect, switches, pieces);
  // The defines come first so that the code after them can test them, and fxUV is declared before
  // anything reads it. The effect's i_uv becomes fxUV and its main is renamed, which leaves the
  // name main to the output piece.
  EXPECT_EQ(programs.main,
            "#define FX_GENERIC_INERTIA 1\n"
            "#define FX_MAKE_3D 1\n"
            "#define FX_MOTION_REVEAL 1\n"
            "vec2 fxUV;\n"
            "vec2 fxUV0;\n"
            "uniform sampler2D revealField;\n"
            "\n[safe sqrt(x)]"  // the safe math itself calls the built-ins
            "\n[prelude fxPow(a,b)]"
            "void fxMainRuvo() { fragColor = vec4(fxSqrt(fxUV.x)); }"
            "\n[output main() fxSqrt(y)]");
  EXPECT_TRUE(programs.pre.empty()) << "no pre-pass text without the pre-pass";
  EXPECT_TRUE(programs.state.empty());
}

// Both programs keep i_uv, set the effect's main aside under an unused name and end with a main of
// their own in place of the output piece. The effect here defines no fxState, which does not
// matter because the text is only assembled.
TEST_F(Assembly, PreAndStateProgramsKeepTheEffectCoordinatesAndRenameItsMain) {
  framework::AssemblySwitches switches;
  switches.preOn = true;
  switches.stateOn = true;
  const std::string effect = "vec4 fxPre(vec2 uv) { return vec4(i_uv / maxUV, 0, 1); }\nvoid main() {}";
  const framework::AssembledPrograms programs = framework::AssemblePrograms(effect, switches, pieces);
  EXPECT_EQ(programs.pre,
            "#define FX_PRE 1\nvec2 fxUV;\nvec2 fxUV0;\nuniform sampler2D revealField;\n"
            "\n[safe sqrt(x)]\n[prelude fxPow(a,b)]"
            "vec4 fxPre(vec2 uv) { return vec4(i_uv / maxUV, 0, 1); }\nvoid fxUnusedMainRuvo() {}"
            "\nvoid main() { fragColor = clamp( fxPre( i_uv / maxUV ), vec4( -65000.0 ), vec4( 65000.0 ) ); }\n");
  // Unlike the pre program, the state program clamps from 0.0: a component of -2.0 would become
  // 0.0 here but pass through the pre program unchanged.
  EXPECT_EQ(programs.state,
            "#define FX_STATE 1\nvec2 fxUV;\nvec2 fxUV0;\nuniform sampler2D revealField;\n"
            "\n[safe sqrt(x)]\n[prelude fxPow(a,b)]"
            "vec4 fxPre(vec2 uv) { return vec4(i_uv / maxUV, 0, 1); }\nvoid fxUnusedMainRuvo() {}"
            "\nvoid main() { fragColor = clamp( fxState( i_uv / maxUV ), vec4( 0.0 ), vec4( 65000.0 ) ); }\n");
  EXPECT_NE(programs.main.find("fxUV / maxUV"), std::string::npos) << "the main program reads fxUV";
}

// FX_GENERIC_INERTIA drops to 0 when the effect's text contains lower-case "inertia", even in a
// comment, or calls bodyVel. The other two defines follow the switches and are written as 0 when
// off, not left out.
TEST_F(Assembly, SwitchValues) {
  const struct {
    const char* effect;
    framework::AssemblySwitches switches;
    const char* expectedBlock;
  } cases[] = {
      {"void main() {}", {}, "#define FX_GENERIC_INERTIA 1\n#define FX_MAKE_3D 0\n#define FX_MOTION_REVEAL 0\n"},
      {"// follows the inertia of the body\nvoid main() {}", {}, "#define FX_GENERIC_INERTIA 0\n"},
      {"uniform float x; void main() { vec2 v = bodyVel(fxUV); }", {}, "#define FX_GENERIC_INERTIA 0\n"},
      {"// Inertia with a capital letter does not count\nvoid main() {}", {}, "#define FX_GENERIC_INERTIA 1\n"},
      {"void main() {}", {true, true, false, false},
       "#define FX_GENERIC_INERTIA 1\n#define FX_MAKE_3D 1\n#define FX_MOTION_REVEAL 1\n"},
  };
  for (const auto& c : cases) {
    const std::string main = framework::AssemblePrograms(c.effect, c.switches, pieces).main;
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test. Cases that list a single define leave the following lines unchecked.
    EXPECT_EQ(main.rfind(c.expectedBlock, 0), 0u) << c.effect << "\n---\n" << main;
  }
}

// The rename takes the first textual match of "void main()" without parsing comments. An effect's
// real main must therefore be the first place where that text occurs, or it keeps its name.
TEST_F(Assembly, OnlyTheFirstMainIsRenamedEvenInAComment) {
  const std::string effect = "// old: void main() {}\nvoid main() { }";
  const std::string main = framework::AssemblePrograms(effect, {}, pieces).main;
  EXPECT_NE(main.find("// old: void fxMainRuvo() {}\nvoid main() { }"), std::string::npos) << main;
}

}  // namespace
