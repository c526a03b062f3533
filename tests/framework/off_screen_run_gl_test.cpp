// A run of off-screen passes keeps each pass's target and the quad bound for the next pass. Every
// pass must still land in its own target over the whole of it, whatever was bound before, and the
// host's bindings must all be back when the run ends.
#include <gtest/gtest.h>

#include <vector>

#include "gl_kit/shader_program.h"
#include "gl_kit/uniforms.h"
#include "pass_core/frame_pass.h"
#include "pass_core/pass_scope.h"
#include "tests/support/small_pass_fixture.h"

namespace {

const char* const kFillShader = R"(#version 410 core
uniform float value;
out vec4 fragColor;
void main() { fragColor = vec4( value ); }
)";

class OffScreenRunTest : public passtest::SmallPassTest {
 protected:
  void SetUp() override {
    SmallPassTest::SetUp();
    ASSERT_TRUE(pass_core::PassBuilder(quad_).Compile(fill_, kFillShader));
    // A viewport away from the origin, as a host drawing into part of its framebuffer has.
    glViewport(3, 5, 40, 30);
    frame_.host.Capture();
    host_ = fxhost::captureHostBindings();
  }

  void TearDown() override {
    for (auto& target : targets_) target.Release();
    fill_.Release();
    SmallPassTest::TearDown();
  }

  // One pass as the framework's passes draw: program, target scope, quad.
  void Fill(const gl_kit::RenderTarget& target, float value) {
    gl_kit::ScopedShaderBinding binding(fill_.GetGLID());
    gl_kit::SetUniform(glGetUniformLocation(fill_.GetGLID(), "value"), value);
    pass_core::TargetScope scope(target, frame_.host);
    quad_.Draw();
  }

  // Every texel's red channel, as a value a pass wrote.
  static std::vector<float> Reds(const gl_kit::RenderTarget& target) {
    const std::vector<float> rgba = ReadFloats(target.GetTexture(), target.GetWidth(), target.GetHeight());
    std::vector<float> reds;
    for (size_t i = 0; i < rgba.size(); i += 4) reds.push_back(rgba[i]);
    return reds;
  }

  gl_kit::ShaderProgram fill_;
  gl_kit::RenderTarget targets_[3];
};

TEST_F(OffScreenRunTest, EachPassFillsItsWholeTargetAndTheHostGetsEverythingBack) {
  // Two targets of one size (only the framebuffer changes between them) and a larger one (the
  // viewport changes too, and must change back).
  ASSERT_TRUE(targets_[0].Create(8, 4, GL_RGBA32F));
  ASSERT_TRUE(targets_[1].Create(8, 4, GL_RGBA32F));
  ASSERT_TRUE(targets_[2].Create(16, 8, GL_RGBA32F));
  {
    pass_core::OffScreenRun run(frame_.host, quad_);
    Fill(targets_[2], 0.25f);
    Fill(targets_[0], 0.5f);
    Fill(targets_[1], 0.75f);
    Fill(targets_[2], 1.0f);
  }
  ExpectHostStateIntact();
  EXPECT_EQ(Reds(targets_[0]), std::vector<float>(8 * 4, 0.5f));
  EXPECT_EQ(Reds(targets_[1]), std::vector<float>(8 * 4, 0.75f));
  EXPECT_EQ(Reds(targets_[2]), std::vector<float>(16 * 8, 1.0f));

  // Outside a run each pass gives the host's target back itself.
  Fill(targets_[0], 0.125f);
  EXPECT_EQ(fxhost::checkStateContract(host_), "");
  EXPECT_EQ(Reds(targets_[0]), std::vector<float>(8 * 4, 0.125f));
}

}  // namespace
