// The analysis passes' fragment shaders must be accepted by an independent GLSL compiler: Mesa
// is lenient where some vendors' drivers are not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fields/mask_field.h"
#include "fields/motion_field.h"
#include "fields/stabilisation_chain.h"

namespace {

// Writes each shader to a temporary file, runs the validator on it as a separate process and takes
// a zero exit status as acceptance.
TEST(MaskMotionShaderText, EveryShaderPassesAnIndependentCompiler) {
  const struct {
    const char* name;
    const char* text;
  } shaders[] = {
      {"stabilisation", fx::StabilisationFragmentShader()}, {"mask", fx::MaskFragmentShader()},
      {"blur", fx::BlurFragmentShader()},                   {"field_smoothing", fx::FieldSmoothingFragmentShader()},
      {"motion", fx::MotionFragmentShader()},               {"reveal", fx::RevealFragmentShader()},
  };
  for (const auto& shader : shaders) {
    SCOPED_TRACE(shader.name);
    ASSERT_NE(shader.text, nullptr);
    // The validator picks the shader stage from the .frag suffix.
    const std::string path = ::testing::TempDir() + "ruvo_field_" + shader.name + ".frag";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // validator opens it.
    std::ofstream(path) << shader.text;
    const std::string logPath = path + ".log";
    const int status = std::system((std::string(GLSLANG_VALIDATOR) + " " + path + " > " + logPath + " 2>&1").c_str());
    std::stringstream log;
    log << std::ifstream(logPath).rdbuf();
    // A rejected shader doesn't stop the loop, so one run reports each failure with its log.
    EXPECT_EQ(status, 0) << log.str();
  }
}

}  // namespace
