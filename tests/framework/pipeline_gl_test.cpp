// The frame pipeline on a real GL context: what reaches the host's framebuffer, which targets a
// frame creates, and what survives from frame to frame.
#include <cmath>

#include "fields/mask_field.h"
#include "fields/physics_field.h"
#include "tests/framework/effect_host_fixture.h"

namespace {

// Drives a pass-through effect through the test host on a real GL context and judges the frame by
// its read-back pixels, by the sizes and GL names of its targets and by its time step. The tests
// instantiate the host at a size, set Render_Scale where it matters and then process frames; the
// instance must exist before parameters are set. Two helpers build the pictures: a flat colour, in
// which a foreign texel stands out, and a one-pixel checkerboard, which scaling destroys. Both
// write tightly packed RGBA bytes.
fxhost::Image solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  fxhost::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  return image;
}

// Opaque black and white pixels in a one-pixel checkerboard: survives only a full-size path.
fxhost::Image checkerboard(int width, int height) {
  fxhost::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = p[1] = p[2] = ((x + y) & 1) ? 255 : 0;
      p[3] = 255;
    }
  return image;
}

// The values are the option indices sent, as floats, to the Render_Scale parameter, so their order
// must match the parameter's options. k75 and k50 draw off screen at that share of the size: 64
// pixels become 48 or 32.
enum RenderScale { kAuto = 0, kFull = 1, k75 = 2, k50 = 3 };

using Pipeline = EffectHostTest<PassThroughEffect>;

// The content fills 1920 / 2048 = 0.9375 of the texture's width and about 0.527 of its height.
// Coordinates running to 1.0, or a filter reaching over the content's edge, would mix magenta into
// the result.
TEST_F(Pipeline, SamplesOnlyTheContentAreaOnEveryPath) {
  // 1920 × 1080 content in a 2048 × 2048 texture whose spare area is magenta.
  fxhost::Image texels = solid(2048, 2048, 255, 0, 255, 255);
  // Alpha is not written because solid() has already set it to 255.
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) {
      uint8_t* p = texels.pixel(x, y);
      p[0] = 30, p[1] = 90, p[2] = 150;
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.rgba.data());
  // Only level 0 is uploaded, while GL's default minification filter expects mipmaps; without this
  // line the texture would be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);

  ASSERT_TRUE(host_.instantiate(1920, 1080));
  fxhost::OutputTarget output(1920, 1080);
  for (float scale : {float(kFull), float(k50)}) {
    ASSERT_TRUE(setParameter("Render_Scale", scale));
    output.clear();
    ASSERT_TRUE(host_.processFrame(texture, 1920, 1080, 2048, 2048, output.framebuffer(), 1920, 1080));
    const fxhost::Image result = output.read();
    int wrong = 0;
    // Each pixel adds at most one to the count. Colours may be off by 1 for rounding, but alpha
    // must be exactly 255.
    for (size_t i = 0; i < result.rgba.size(); i += 4)
      wrong += std::abs(result.rgba[i] - 30) > 1 || std::abs(result.rgba[i + 1] - 90) > 1 ||
               std::abs(result.rgba[i + 2] - 150) > 1 || result.rgba[i + 3] != 255;
    EXPECT_EQ(wrong, 0) << "pixels not showing the content at Render_Scale " << scale;
  }
  glDeleteTextures(1, &texture);
}

TEST_F(Pipeline, RenderScaleChoosesDirectOrOffScreenOutput) {
  fxhost::InputTexture input;
  input.upload(checkerboard(64, 64));
  ASSERT_TRUE(host_.instantiate(64, 64));
  fxhost::OutputTarget output(64, 64);
  // The direct cases come first, so the effect image is expected to be absent before an off-screen
  // case has created it on this same instance.
  const struct {
    RenderScale option;
    bool offScreen;
  } cases[] = {{kAuto, false}, {kFull, false}, {k75, true}, {k50, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Render_Scale option " << c.option);
    ASSERT_TRUE(setParameter("Render_Scale", static_cast<float>(c.option)));
    output.clear();
    ASSERT_TRUE(process(input, output, 64, 64));
    const fxhost::Image result = output.read();
    // Directly drawn, the checkerboard survives pixel for pixel; drawn smaller and scaled up it
    // is averaged towards grey.
    int exact = 0;
    // Red alone is enough, since the checkerboard has equal colour channels.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) exact += result.pixel(x, y)[0] == (((x + y) & 1) ? 255 : 0);
    // The comparison works both ways: a direct path must match all 4096 pixels, and an off-screen
    // path must miss at least one.
    EXPECT_EQ(exact == 64 * 64, !c.offScreen) << exact << " exact pixels";
    EXPECT_EQ(effect().EffectImage().Exists(), c.offScreen || c.option == k75);
    if (c.offScreen) {
      const int expected = c.option == k75 ? 48 : 32;
      EXPECT_EQ(effect().EffectImage().GetWidth(), expected);
    }
  }
}

// Targets are compared by GL texture name across changes of scale. The names are taken after a
// first frame, because that is when the targets get created.
TEST_F(Pipeline, RenderScaleChangesNeverRecreateTheFieldTargets) {
  fxhost::InputTexture input;
  input.upload(solid(320, 180, 200, 100, 50, 255));
  ASSERT_TRUE(host_.instantiate(320, 180));
  fxhost::OutputTarget output(320, 180);
  ASSERT_TRUE(process(input, output, 320, 180));
  const fields::MaskFieldPass& mask = *effect().FindPass<fields::MaskFieldPass>();
  const fields::PhysicsFieldPass& physicsField = *effect().FindPass<fields::PhysicsFieldPass>();
  const GLuint rawA = mask.RawField().GetTexture(), smoothed = mask.SmoothedField().targets[1].GetTexture(),
               physics = physicsField.Field().targets[0].GetTexture();
  EXPECT_EQ(mask.RawField().GetWidth(), 480);
  EXPECT_EQ(mask.RawField().GetHeight(), 270);

  GLuint offScreen = 0;
  // The sequence crosses between off-screen and direct output and between both off-screen sizes.
  // It ends on k75, which is why the effect image is finally expected to be 320 * 0.75 = 240 wide.
  for (RenderScale option : {k75, kFull, k50, k75}) {
    ASSERT_TRUE(setParameter("Render_Scale", option));
    ASSERT_TRUE(process(input, output, 320, 180));
    if (option == k50) offScreen = effect().EffectImage().GetTexture();
  }
  EXPECT_EQ(mask.RawField().GetTexture(), rawA);
  EXPECT_EQ(mask.SmoothedField().targets[1].GetTexture(), smoothed);
  EXPECT_EQ(physicsField.Field().targets[0].GetTexture(), physics);
  EXPECT_EQ(effect().EffectImage().GetWidth(), 240) << "75% of 320";
  EXPECT_NE(offScreen, 0u);
}

// The 192 x 120 input is 16:10 throughout, yet the field has 270 rows until the host is resized,
// so its shape follows the instance size. Both heights fit a field 480 texels wide: 480 * 1080 /
// 1920 = 270 and 480 * 1200 / 1920 = 300.
TEST_F(Pipeline, PluginResizeRecreatesTheFieldsAndRestartsTheTimeStep) {
  fxhost::InputTexture input;
  input.upload(solid(192, 120, 10, 20, 30, 255));
  ASSERT_TRUE(host_.instantiate(1920, 1080));
  fxhost::OutputTarget output(192, 120);
  double time = 0.0;
  // The loop leaves time at 3 / 30, one regular step after the last frame, so the frame after the
  // resize also comes 1/30 s later.
  for (int frame = 0; frame < 3; ++frame, time += 1.0 / 30) {
    ASSERT_TRUE(host_.setTime(time));
    ASSERT_TRUE(process(input, output, 192, 120));
  }
  EXPECT_NEAR(effect().FrameTime().Dt(), 1.0f / 30, 1e-5f);
  const GLuint rawA = effect().FindPass<fields::MaskFieldPass>()->RawField().GetTexture();
  EXPECT_EQ(effect().FindPass<fields::MaskFieldPass>()->RawField().GetHeight(), 270);

  ASSERT_TRUE(host_.resize(1920, 1200));
  ASSERT_TRUE(host_.setTime(time));
  ASSERT_TRUE(process(input, output, 192, 120));
  EXPECT_EQ(effect().FindPass<fields::MaskFieldPass>()->RawField().GetHeight(), 300);
  EXPECT_EQ(effect().FindPass<fields::PhysicsFieldPass>()->Field().Current().GetHeight(), 300);
  EXPECT_NE(effect().FindPass<fields::MaskFieldPass>()->RawField().GetTexture(), rawA);
  // The clock moved by 1/30 s, so a step of 1/60 can only come from a restart, not from measuring
  // the time between frames.
  EXPECT_FLOAT_EQ(effect().FrameTime().Dt(), 1.0f / 60) << "the first frame after new fields";
}

TEST_F(Pipeline, AHostWithItsOwnViewportAndFramebufferGetsThemBack) {
  // The test host checks the framebuffers and viewport after every call; here the viewport is
  // not at the origin and smaller than the framebuffer.
  fxhost::InputTexture input;
  input.upload(solid(64, 64, 255, 255, 255, 255));
  ASSERT_TRUE(host_.instantiate(64, 64));
  fxhost::OutputTarget output(128, 128);
  output.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer());
  glViewport(32, 32, 64, 64);
  // Captured once, after the host's bindings are in place, and compared after each call; the loop
  // therefore has to set up exactly the same framebuffer and viewport.
  const fxhost::HostBindings expected = fxhost::captureHostBindings();
  for (RenderScale option : {kFull, k50}) {
    ASSERT_TRUE(setParameter("Render_Scale", option));
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer());
    glViewport(32, 32, 64, 64);
    // The call goes straight to plugMain so that the test's own viewport is in force. The
    // structures hold pointers to these locals, which must live until the call returns.
    ffgl_kit::TextureInfo texture{64, 64, static_cast<uint32_t>(input.hardwareWidth()),
                              static_cast<uint32_t>(input.hardwareHeight()), input.handle()};
    ffgl_kit::TextureInfo* textures[] = {&texture};
    ffgl_kit::ProcessOpenGLStruct frame{1, textures, output.framebuffer()};
    EXPECT_EQ(plugMain(ffgl_kit::kProcessOpenGL, ffgl_kit::fromPointer(&frame), host_.instance()).UIntValue, ffgl_kit::kSuccess);
    EXPECT_EQ(fxhost::checkStateContract(expected), "");
    EXPECT_EQ(fxhost::takeGLErrors(), "");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const fxhost::Image result = output.read();
  // The viewport covers pixels 32 to 95 on both axes, so (64, 64) lies inside and (10, 10)
  // outside. The input is opaque, so a stray draw at (10, 10) would leave a non-zero alpha. The
  // read comes after both frames and shows a stray from either path.
  EXPECT_EQ(result.pixel(64, 64)[0], 255) << "drawn inside the viewport";
  EXPECT_EQ(result.pixel(10, 10)[3], 0) << "nothing outside it";
}

}  // namespace
