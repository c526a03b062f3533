// What a careless or hostile host hands a frame: textures that cannot be sampled, sizes the GL
// cannot hold, viewports of any shape. The frame answers failure where it cannot render, renders
// where it can, and never leaves a GL error of its own in the host's context.
#include "tests/reliability/fire_host_fixture.h"

namespace reliability {
namespace {

using HostileInput = FireHostTest;

// Process with any texture record into an RGBA8 target of 64 × 64.
bool processWith(FireInstance& fire, GLuint texture, uint32_t width, uint32_t height, uint32_t hardwareWidth,
                 uint32_t hardwareHeight, const fxhost::OutputTarget& output) {
  return fire.host().processFrame(texture, width, height, hardwareWidth, hardwareHeight, output.framebuffer(), 64, 64);
}

TEST_F(HostileInput, AnUnusableInputTextureFailsTheFrameCleanly) {
  FireInstance fire;
  ASSERT_TRUE(fire.instantiate(64, 64));
  fxhost::OutputTarget output(64, 64);
  fxhost::InputTexture good;
  upload(good, 1.0, 64, 64);
  const GLuint hw = static_cast<GLuint>(good.hardwareWidth());

  GLuint deleted = 0;
  glGenTextures(1, &deleted);
  glBindTexture(GL_TEXTURE_2D, deleted);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &deleted);
  GLuint volume = 0;
  glGenTextures(1, &volume);
  glBindTexture(GL_TEXTURE_3D, volume);  // the first binding makes it a 3D texture
  glBindTexture(GL_TEXTURE_3D, 0);

  const struct {
    const char* what;
    GLuint texture;
  } cases[] = {
      {"a name never created", 4242}, {"a deleted texture", deleted}, {"0xFFFFFFFF", 0xFFFFFFFFu}, {"a 3D texture", volume}};
  for (int round = 0; round < 2; ++round) {  // again after a good frame, which may cache the handle
    for (const auto& c : cases) {
      EXPECT_FALSE(processWith(fire, c.texture, 64, 64, hw, hw, output)) << c.what;
      EXPECT_EQ(fire.errors(), "") << c.what;
      fire.host().clearErrors();
    }
    EXPECT_TRUE(processWith(fire, good.handle(), 64, 64, hw, hw, output)) << "a good texture renders again";
    EXPECT_EQ(fire.errors(), "");
  }
  glDeleteTextures(1, &volume);
}

TEST_F(HostileInput, AnInputTextureLargerThanTheGLCanHoldFailsTheFrameCleanly) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const uint32_t above = static_cast<uint32_t>(largest) + 1;
  FireInstance fire;
  ASSERT_TRUE(fire.instantiate(64, 64));
  fxhost::OutputTarget output(64, 64);
  fxhost::InputTexture good;
  upload(good, 1.0, 64, 64);

  const struct {
    uint32_t width, height;
  } cases[] = {{65535, 65535}, {above, 1}, {1, above}, {above, above}};
  for (const auto& c : cases) {
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_FALSE(processWith(fire, good.handle(), 64, 64, c.width, c.height, output)) << c.width << "x" << c.height;
      EXPECT_EQ(fire.errors(), "") << c.width << "x" << c.height;
      fire.host().clearErrors();
    }
  }
  EXPECT_TRUE(processWith(fire, good.handle(), 64, 64, static_cast<uint32_t>(good.hardwareWidth()),
                          static_cast<uint32_t>(good.hardwareHeight()), output));
}

// Each size a frame of its own, the viewport changing every frame as a host's window would:
// tall and wide extremes up to the GL's largest texture, every one rendered. (What a frame costs
// follows from the target sizes, whose rules are checked as tables.)
TEST_F(HostileInput, EverySizeRendersCleanly) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const int big = static_cast<int>(largest);
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {1, 40}, {16, 600}, {100, 4000}, {big, 1}, {1, big}, {17, 5}};
  FireInstance fire;
  ASSERT_TRUE(fire.instantiate(64, 64));
  double seconds = 0.0;
  for (const auto& s : sizes) {
    fxhost::InputTexture input;
    upload(input, seconds, std::min(s.width, 1024), std::min(s.height, 1024));
    fxhost::OutputTarget output(s.width, s.height);
    ASSERT_TRUE(output.complete()) << s.width << "x" << s.height;
    ASSERT_TRUE(fire.host().resize(static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height)));
    EXPECT_TRUE(fire.frame(seconds, input, output.framebuffer(), s.width, s.height)) << s.width << "x" << s.height;
    EXPECT_EQ(fire.errors(), "") << s.width << "x" << s.height;
    fire.host().clearErrors();
    seconds += 1.0 / 30.0;
  }
}

}  // namespace
}  // namespace reliability
