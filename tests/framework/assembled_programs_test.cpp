// Every program text the framework assembles for Fire, completed as the kit completes it, must
// be accepted by an independent GLSL compiler: Mesa is lenient where some vendors' drivers are not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "effects/fire/fire.h"
#include "tests/support/glsl_validator.h"

namespace {

// A test effect that switches on every frame-memory service, so the state program exists too.
class AllServicesEffect : public framework::FXBase {
 public:
  AllServicesEffect() {
    AddParam(ffgl_kit::ParamRange::Create("Glow", 0.5f, {0.0f, 1.0f}));
    EnablePre();
    EnableState(0.5f, 2);
    EnableHistory(4);
    SetupFX(
        "vec4 fxPre( vec2 uv ) { return vec4( uv, 0.0, 1.0 ); }\n"
        "vec4 fxState( vec2 uv ) { return vec4( sqrt( uv.x ), 0.0, 0.0, 1.0 ); }\n"
        "void main() { fragColor = vec4( i_uv, Glow, 1.0 ); }\n",
        false, 0, 0);
  }
};

validator::Result validate(const std::string& name, const std::string& text) {
  return validator::Validate(name + ".frag", text);
}

TEST(AssembledPrograms, FireProgramsPassAnIndependentCompiler) {
  effects::Fire fire;
  ASSERT_FALSE(fire.GetPreProgramText().empty());
  EXPECT_TRUE(fire.GetStateProgramText().empty()) << "Fire has no state pass";
  ASSERT_EQ(fire.GetTableProgramTexts().size(), 1u) << "Fire's spark table";
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"fire_main", fire.GetFragmentShader()},
                                   {"fire_pre", fire.GetPreProgramText()},
                                   {"fire_pre_light", fire.GetPrePrograms().light},
                                   {"fire_pre_tiles", fire.GetPrePrograms().tiles},
                                   {"fire_table", fire.GetTableProgramTexts()[0]}}) {
    const validator::Result result = validate(name, fire.CompleteFragment(text));
    EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.log;
  }
}

TEST(AssembledPrograms, StateProgramPassesAnIndependentCompiler) {
  AllServicesEffect effect;
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"all_main", effect.GetFragmentShader()},
                                   {"all_pre", effect.GetPreProgramText()},
                                   {"all_state", effect.GetStateProgramText()}}) {
    const validator::Result result = validate(name, effect.CompleteFragment(text));
    EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.log;
  }
}

}  // namespace
