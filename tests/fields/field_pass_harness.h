// Drives the stabilisation chain, the mask field and the motion field directly on a headless GL
// context, frame by frame, with a frame context the test controls (parameters, time step, sizes),
// and reads their targets back as floats. After every frame the GL default-state contract is
// checked, so a pass that leaves a texture, program or framebuffer bound fails the test there.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fields/mask_field.h"
#include "fields/mask_prefilter.h"
#include "fields/motion_field.h"
#include "fields/stabilisation_chain.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace fieldtest {

using Rgba = std::array<float, 4>;

// Texels of a render target, rows from the bottom.
struct Texels {
  int width = 0, height = 0;
  std::vector<float> rgba;
  Rgba at(int x, int y) const {
    const float* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  float at(int x, int y, int channel) const { return at(x, y)[static_cast<size_t>(channel)]; }
  // An RGBA8 target's channel as its stored byte.
  int byte(int x, int y, int channel) const { return static_cast<int>(std::lround(at(x, y, channel) * 255.0f)); }
};

inline Texels ReadTarget(const gl_kit::RenderTarget& target) {
  Texels t;
  t.width = target.GetWidth();
  t.height = target.GetHeight();
  t.rgba.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetFramebuffer());
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_FLOAT, t.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  return t;
}

// The host's input: float texels (premultiplied), content in the bottom-left corner of a larger
// allocated texture whose spare area is opaque magenta.
class HostInput {
 public:
  using Picture = std::function<Rgba(int x, int y)>;

  HostInput(int width, int height, int hardwareWidth, int hardwareHeight)
      : width_(width), height_(height), hardwareWidth_(hardwareWidth), hardwareHeight_(hardwareHeight) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, hardwareWidth, hardwareHeight, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  HostInput(int width, int height) : HostInput(width, height, width, height) {}
  ~HostInput() { glDeleteTextures(1, &texture_); }
  HostInput(const HostInput&) = delete;
  HostInput& operator=(const HostInput&) = delete;

  // Texel (x, y) of the content, rows from the bottom.
  void Show(const Picture& picture) {
    std::vector<float> texels(static_cast<size_t>(hardwareWidth_) * static_cast<size_t>(hardwareHeight_) * 4);
    for (int y = 0; y < hardwareHeight_; ++y)
      for (int x = 0; x < hardwareWidth_; ++x) {
        const Rgba c = x < width_ && y < height_ ? picture(x, y) : Rgba{1.0f, 0.0f, 1.0f, 1.0f};
        for (size_t i = 0; i < 4; ++i)
          texels[(static_cast<size_t>(y) * static_cast<size_t>(hardwareWidth_) + static_cast<size_t>(x)) * 4 + i] = c[i];
      }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, hardwareWidth_, hardwareHeight_, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  void Show(Rgba colour) {
    Show([colour](int, int) { return colour; });
  }

  GLuint handle() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int hardwareWidth() const { return hardwareWidth_; }
  int hardwareHeight() const { return hardwareHeight_; }

 private:
  int width_, height_, hardwareWidth_, hardwareHeight_;
  GLuint texture_ = 0;
};

inline Rgba Grey(float level, float alpha = 1.0f) { return {level * alpha, level * alpha, level * alpha, alpha}; }

class FieldPasses : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    ASSERT_TRUE(context_) << error;
    ASSERT_TRUE(quad_.Create());
    const pass_core::PassBuilder builder(quad_);
    ASSERT_TRUE(stabilisation_.Initialise(builder));
    ASSERT_TRUE(prefilter_.Initialise(builder));
    ASSERT_TRUE(mask_.Initialise(builder));
    ASSERT_TRUE(motion_.Initialise(builder));
    ASSERT_EQ(fxhost::takeGLErrors(), "");
  }

  void TearDown() override {
    if (!context_) return;
    stabilisation_.Release();
    prefilter_.Release();
    mask_.Release();
    motion_.Release();
    quad_.Release();
    EXPECT_EQ(fxhost::takeGLErrors(), "");
  }

  // A frame context for `input` with a field of 480 × fieldHeight, full render scale and the
  // framework's defaults for the parameters; tests change what they need.
  pass_core::FrameContext Frame(const HostInput& input, int fieldHeight = 270) const {
    pass_core::FrameContext frame;
    frame.hostInput = input.handle();
    frame.fields.Publish({pass_core::kFrameInput, input.handle(),
                          pass_core::Size{input.hardwareWidth(), input.hardwareHeight()}, {}});
    frame.inputWidth = input.width();
    frame.inputHeight = input.height();
    frame.inputHardwareWidth = input.hardwareWidth();
    frame.inputHardwareHeight = input.hardwareHeight();
    frame.maxU = static_cast<float>(input.width()) / static_cast<float>(input.hardwareWidth());
    frame.maxV = static_cast<float>(input.height()) / static_cast<float>(input.hardwareHeight());
    frame.field = pass_core::Size{pass_core::kFieldWidth, fieldHeight};
    frame.fieldTexelX = 1.0f / static_cast<float>(pass_core::kFieldWidth);
    frame.fieldTexelY = 1.0f / static_cast<float>(fieldHeight);
    frame.internal = pass_core::Size{input.width(), input.height()};
    frame.motionParametersDeclared = true;
    frame.host.Capture();
    return frame;
  }

  // One frame of the analysis passes in the pipeline's order: the stabilisation chain (unless
  // `stabilise` is false), the mask prefilter when wanted, the mask field and the motion field.
  // `frame` is updated as the pipeline's is (its frame input). Fails the test when a pass breaks
  // the GL state contract.
  void RunFrame(pass_core::FrameContext& frame, bool stabilise = true) {
    bool recreated = false;
    stabilisation_.SetMotionRevealOn(motionRevealOn_);
    if (stabilise) {
      ASSERT_TRUE(pass_core::EnsurePassTargets(stabilisation_, frame, &recreated));
    }
    ASSERT_TRUE(pass_core::EnsurePassTargets(prefilter_, frame, &recreated));
    ASSERT_TRUE(pass_core::EnsurePassTargets(mask_, frame, &recreated));
    ASSERT_TRUE(pass_core::EnsurePassTargets(motion_, frame, &recreated));
    // As every frame of the pipeline starts.
    frame.fields.Publish({pass_core::kFrameInput, frame.hostInput,
                          pass_core::Size{frame.inputHardwareWidth, frame.inputHardwareHeight}, {}});
    if (stabilise) stabilisation_.Run(frame);
    if (prefilter_.Wanted(frame)) prefilter_.Run(frame);
    mask_.Run(frame);
    motion_.Run(frame);
    fxhost::HostBindings expected = fxhost::captureHostBindings();
    expected.drawFramebuffer = expected.readFramebuffer = 0;
    EXPECT_EQ(fxhost::checkStateContract(expected), "");
    const std::string errors = fxhost::takeGLErrors();
    if (!glErrorsExpected_) {
      EXPECT_EQ(errors, "");
    }
  }

  std::unique_ptr<fxhost::GLContext> context_;
  gl_kit::ScreenQuad quad_;
  fields::StabilisationChain stabilisation_;
  fields::MaskPrefilterPass prefilter_;
  fields::MaskFieldPass mask_;
  fields::MotionFieldPass motion_;
  bool motionRevealOn_ = true;
  bool glErrorsExpected_ = false;  // a test that provokes a failed texture creation sets it
};

}  // namespace fieldtest
