// The physics and input copy shaders must pass an independent GLSL compiler: Mesa, which the GL
// tests run on, accepts things some vendors' drivers reject.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fields/frame_memory.h"
#include "fields/physics_field.h"

namespace {

TEST(PhysicsMemoryShaders, PassAnIndependentCompiler) {
  const struct {
    const char* name;
    const char* text;
  } shaders[] = {{"physics", fx::PhysicsFragmentShader()}, {"input_copy", fx::InputCopyFragmentShader()}};
  for (const auto& shader : shaders) {
    ASSERT_NE(shader.text, nullptr) << shader.name;
    const std::string path = ::testing::TempDir() + "ruvo_" + shader.name + ".frag";
    std::ofstream(path) << shader.text;
    const std::string command = std::string(GLSLANG_VALIDATOR) + " " + path + " > " + path + ".log 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream log;
    log << std::ifstream(path + ".log").rdbuf();
    EXPECT_EQ(status, 0) << shader.name << ":\n" << log.str();
  }
}

}  // namespace
