// Every program text the framework assembles for Fire, completed as the kit completes it, must
// be accepted by an independent GLSL compiler: Mesa is lenient where some vendors' drivers are not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "effects/fire/fire.h"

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

struct Validation {
  int exitCode;
  std::string output;
};

Validation validate(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "ruvo_" + name + ".frag";
  std::ofstream(path) << text;
  const std::string logPath = path + ".log";
  const std::string command = std::string(GLSLANG_VALIDATOR) + " " + path + " > " + logPath + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream log;
  log << std::ifstream(logPath).rdbuf();
  return {status, log.str()};
}

TEST(AssembledPrograms, FireProgramsPassAnIndependentCompiler) {
  effects::Fire fire;
  ASSERT_FALSE(fire.GetPreProgramText().empty());
  EXPECT_TRUE(fire.GetStateProgramText().empty()) << "Fire has no state pass";
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"fire_main", fire.GetFragmentShader()},
                                   {"fire_pre", fire.GetPreProgramText()}}) {
    const Validation result = validate(name, fire.CompleteFragment(text));
    EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.output;
  }
}

TEST(AssembledPrograms, StateProgramPassesAnIndependentCompiler) {
  AllServicesEffect effect;
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"all_main", effect.GetFragmentShader()},
                                   {"all_pre", effect.GetPreProgramText()},
                                   {"all_state", effect.GetStateProgramText()}}) {
    const Validation result = validate(name, effect.CompleteFragment(text));
    EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.output;
  }
}

}  // namespace
