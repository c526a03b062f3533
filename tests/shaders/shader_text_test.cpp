// The shader library's texts as the assembly and the GLSL compilers see them: embedded intact,
// shaped as the assembly expects, and accepted by an independent compiler in every program form
// they are assembled into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shaders/shader_library.h"
#include "tests/support/glsl_validator.h"
#include "tests/support/program_text.h"

namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream file(std::string(RUVO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ShaderTexts, EmbeddedTextsAreTheFilesUnchanged) {
  // The embedding goes through CMake's text handling; a character it treats specially would
  // silently change a constant or drop a line.
  EXPECT_EQ(shaders::SafeMath(), ReadSource("shaders/safe_math.glsl"));
  EXPECT_EQ(shaders::OutputStageMain(), ReadSource("shaders/output_stage.glsl"));
  EXPECT_EQ(shaders::CommonPrelude(), ReadSource("shaders/prelude_common.glsl") + ReadSource("shaders/noise.glsl") +
                                          ReadSource("shaders/prelude_extension.glsl"));
}

TEST(ShaderTexts, PiecesHaveTheShapeTheAssemblyExpects) {
  const std::string prelude = shaders::CommonPrelude();
  const struct {
    const char* name;
    std::string text;
  } pieces[] = {{"safe math", shaders::SafeMath()},
                {"prelude", prelude},
                {"output stage", shaders::OutputStageMain()}};
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece.name);
    // Pieces are joined with nothing in between: each must start on a line of its own.
    ASSERT_FALSE(piece.text.empty());
    EXPECT_EQ(piece.text.front(), '\n');
    // The kit puts the one #version line.
    EXPECT_EQ(piece.text.find("#version"), std::string::npos);
  }

  EXPECT_EQ(prelude.rfind("\n// RuvoFX common\n", 0), 0u) << "the prelude is headed by its name";
  const size_t endCommon = prelude.find("\n// end common\n");
  ASSERT_NE(endCommon, std::string::npos);
  // The common section ends with the noise; the extension section holds the 3D conversion.
  EXPECT_LT(prelude.find("float fbm3("), endCommon);
  EXPECT_LT(prelude.find("float maskAt("), endCommon);
  EXPECT_GT(prelude.find("vec4 make3DPM("), endCommon);

  // The assembly declares these at the top of the program; a second declaration would not compile.
  EXPECT_EQ(std::string(shaders::OutputStageMain()).find("vec2 fxUV;"), std::string::npos);
  EXPECT_EQ(prelude.find("revealField"), std::string::npos);
}

using Validation = validator::Result;

Validation Validate(const std::string& name, const std::string& text) {
  return validator::Validate("shaders_" + name + ".frag", text);
}

const char* const kTestEffect =
    "vec4 fxPre( vec2 uv ) { return vec4( fbm3( vec3( uv, time ) ), fbm2( uv ), 0.0, 1.0 ); }\n"
    "void main() { fragColor = safePM( outPM( vec3( i_uv, maskAt( i_uv / maxUV ) ), 1.0 ) ); }\n";

TEST(ShaderTexts, SafeMathAloneIsValidGlsl410) {
  const Validation result =
      Validate("safe_math", probe::KitPrefix() + shaders::SafeMath() + "void main() { fragColor = vec4( 0.0 ); }\n");
  EXPECT_EQ(result.exitCode, 0) << result.log;
}

TEST(ShaderTexts, MainProgramIsValidGlsl410ForEverySwitchCombination) {
  for (int bits = 0; bits < 8; ++bits) {
    const probe::Switches switches{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    const std::string name = "main_" + std::to_string(bits);
    const Validation result = Validate(name, probe::MainProgram(switches, kTestEffect));
    EXPECT_EQ(result.exitCode, 0) << "switches (inertia, 3D, reveal) bits " << bits << ":\n" << result.log;
  }
}

TEST(ShaderTexts, PrePassProgramIsValidGlsl410) {
  const Validation result = Validate("pre", probe::PreProgram(kTestEffect));
  EXPECT_EQ(result.exitCode, 0) << result.log;
}

TEST(ShaderTexts, LibraryNeedsNoParameterAnEffectMayLack) {
  // An effect without Studio 3D and with its own motion handling has neither Studio_3D nor the
  // motion parameters; the prelude and the switched-off blocks must not refer to them.
  for (bool inertia : {false, true}) {
    const probe::Switches switches{inertia, false, false};
    const Validation result = Validate("minimal_" + std::to_string(inertia),
                                       probe::MainProgram(switches, kTestEffect, probe::MinimalParameterNames()));
    EXPECT_EQ(result.exitCode, 0) << result.log;
  }
}

}  // namespace
