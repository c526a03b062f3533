// A run of off-screen passes keeps each pass's target and the quad bound for the next pass. Every
// pass must still land in its own target over the whole of it, whatever was bound before, and the
// host's bindings must all be back when the run ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/pass_core/frame_context.h"
#include "framework/pass_core/frame_pass.h"
#include "framework/pass_core/pass_scope.h"
#include "kit/render_target.h"
#include "kit/shader_program.h"
#include "kit/uniforms.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace {

const char* const kFillShader = R"(#version 410 core
uniform float value;
out vec4 fragColor;
void main() { fragColor = vec4( value ); }
)";

class OffScreenRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    ASSERT_TRUE(context_) << error;
    ASSERT_TRUE(quad_.Create());
    ASSERT_TRUE(fx::PassBuilder(quad_).Compile(fill_, kFillShader));
    // A viewport away from the origin, as a host drawing into part of its framebuffer has.
    glViewport(3, 5, 40, 30);
    frame_.host.Capture();
    host_ = fxhost::captureHostBindings();
  }

  void TearDown() override {
    for (auto& target : targets_) target.Release();
    fill_.Release();
    quad_.Release();
  }

  // One pass as the framework's passes draw: program, target scope, quad.
  void Fill(const ffglex::RenderTarget& target, float value) {
    ffglex::ScopedShaderBinding binding(fill_.GetGLID());
    ffglex::SetUniform(glGetUniformLocation(fill_.GetGLID(), "value"), value);
    fx::TargetScope scope(target, frame_.host);
    quad_.Draw();
  }

  // Every texel's red channel, as a value a pass wrote.
  static std::vector<float> Reds(const ffglex::RenderTarget& target) {
    std::vector<float> rgba(static_cast<size_t>(target.GetWidth() * target.GetHeight()) * 4);
    glBindTexture(GL_TEXTURE_2D, target.GetTexture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    std::vector<float> reds;
    for (size_t i = 0; i < rgba.size(); i += 4) reds.push_back(rgba[i]);
    return reds;
  }

  std::unique_ptr<fxhost::GLContext> context_;
  ffglex::ScreenQuad quad_;
  ffglex::ShaderProgram fill_;
  fx::FrameContext frame_;
  fxhost::HostBindings host_;
  ffglex::RenderTarget targets_[3];
};

TEST_F(OffScreenRunTest, EachPassFillsItsWholeTargetAndTheHostGetsEverythingBack) {
  // Two targets of one size (only the framebuffer changes between them) and a larger one (the
  // viewport changes too, and must change back).
  ASSERT_TRUE(targets_[0].Create(8, 4, GL_RGBA32F));
  ASSERT_TRUE(targets_[1].Create(8, 4, GL_RGBA32F));
  ASSERT_TRUE(targets_[2].Create(16, 8, GL_RGBA32F));
  {
    fx::OffScreenRun run(frame_.host, quad_);
    Fill(targets_[2], 0.25f);
    Fill(targets_[0], 0.5f);
    Fill(targets_[1], 0.75f);
    Fill(targets_[2], 1.0f);
  }
  EXPECT_EQ(fxhost::checkStateContract(host_), "");
  EXPECT_EQ(fxhost::takeGLErrors(), "");
  EXPECT_EQ(Reds(targets_[0]), std::vector<float>(8 * 4, 0.5f));
  EXPECT_EQ(Reds(targets_[1]), std::vector<float>(8 * 4, 0.75f));
  EXPECT_EQ(Reds(targets_[2]), std::vector<float>(16 * 8, 1.0f));

  // Outside a run each pass gives the host's target back itself.
  Fill(targets_[0], 0.125f);
  EXPECT_EQ(fxhost::checkStateContract(host_), "");
  EXPECT_EQ(Reds(targets_[0]), std::vector<float>(8 * 4, 0.125f));
}

}  // namespace
