/*
 * Checks the textures and framebuffers that carry a picture into a plugin and back out, byte for
 * byte. Pictures are stored top row first while GL counts rows from the bottom, so the tests look
 * at the raw texels, at a plain blit and at a real plugin's output to pin down where rows are
 * turned over. The GL tests share the context of GLTest, whose SetUp fails if an earlier test left
 * errors or bindings, so bindings are put back before a test ends.
 */
#include "tools/fxhost/host_surfaces.h"

#include "tests/tools/gl_fixture.h"
#include "tests/tools/gl_helpers.h"
#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/pixels.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/fxhost/plugin_library.h"

namespace fxhost {
namespace {

// A picture whose every pixel says where it is, so a flip or shift cannot go unnoticed.
Image positionPicture(int w, int h) {
  // Red holds x and green holds y, which stays unique up to 256 in each direction. Blue is 0, so
  // no content pixel can pass for the magenta around it.
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 0;
      p[3] = 255;
    }
  return image;
}

// The four sizes fit rounding up to a multiple of 64 and adding 64 more: 540 goes to 576, then
// 640. The loop covers the rule that matters, a margin at every size.
TEST(InputTextureSize, AlwaysLargerThanTheContent) {
  EXPECT_EQ(InputTexture::hardwareSize(1), 128);
  EXPECT_EQ(InputTexture::hardwareSize(64), 128);
  EXPECT_EQ(InputTexture::hardwareSize(65), 192);
  EXPECT_EQ(InputTexture::hardwareSize(540), 640);
  for (int n = 1; n <= 8192; ++n) ASSERT_GT(InputTexture::hardwareSize(n), n);
}

class HostSurfaces : public GLTest {};

TEST_F(HostSurfaces, InputContentSitsUprightInTheBottomLeftCornerOfMagenta) {
  const Image picture = positionPicture(20, 10);
  InputTexture input;
  input.upload(picture);
  ASSERT_EQ(input.hardwareWidth(), 128);
  ASSERT_EQ(input.hardwareHeight(), 128);

  Image texels(128, 128);  // GL rows, bottom first
  glBindTexture(GL_TEXTURE_2D, input.handle());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);

  // GL row 0 is the picture's bottom row.
  for (auto [x, glRow] : {std::pair{0, 0}, {19, 0}, {5, 9}, {19, 9}}) {
    // Green is the picture's own row: GL row 0 must hold 9, the last of ten rows, and GL row 9
    // must hold 0.
    const uint8_t* t = texels.pixel(x, glRow);
    EXPECT_EQ(t[0], x);
    EXPECT_EQ(t[1], 9 - glRow);
  }
  // Points just right of the content, just above it and in the far corner. The bytes are widened
  // to int so that a failure prints numbers, not characters.
  for (auto [x, glRow] : {std::pair{20, 0}, {0, 10}, {127, 127}, {19, 10}}) {
    const uint8_t* t = texels.pixel(x, glRow);
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3]}), (std::vector<int>{255, 0, 255, 255})) << x << "," << glRow;
  }
}

TEST_F(HostSurfaces, OutputReadsBackTopDownAndClearsToTransparent) {
  const Image picture = positionPicture(24, 12);
  InputTexture input;
  input.upload(picture);
  OutputTarget output(24, 12);
  ASSERT_TRUE(output.complete());

  // Copy the input's content straight across with a blit: reading it back must give the picture.
  GLObjects gl;
  GLuint source = gl.framebuffer();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, input.handle(), 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.framebuffer());
  // Both rectangles have the same size and direction, so the blit neither filters nor flips.
  glBlitFramebuffer(0, 0, 24, 12, 0, 0, 24, 12, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EXPECT_EQ(output.read().rgba, picture.rgba);

  output.clear();
  const Image cleared = output.read();
  EXPECT_EQ(cleared.rgba, std::vector<uint8_t>(cleared.rgba.size(), 0));
  EXPECT_EQ(takeGLErrors(), "");
}

// The whole frame path of ruvofx in one process: demo picture, premultiplied upload, the
// pass-through plugin, read-back. What comes out must be what went in.
TEST_F(HostSurfaces, PassThroughPluginReturnsItsInputExactly) {
  // The library is declared before the host and so is destroyed after it, since the host calls
  // into its code.
  std::string error;
  auto library = PluginLibrary::load(FXHOST_TEST_PLUGIN, &error);
  ASSERT_TRUE(library) << error;
  PluginHost host(library->plugMain());
  ASSERT_TRUE(host.initialise());
  ASSERT_TRUE(host.instantiate(200, 120));

  InputTexture input;
  OutputTarget output(200, 120);
  // One instance, texture and target serve both frames. Clearing in between keeps the first frame
  // from passing as the second.
  for (double t : {0.0, 0.4}) {
    Image picture = demoFrame(t, 200, 120);
    premultiply(&picture);
    input.upload(picture);
    output.clear();
    ASSERT_TRUE(host.setTime(t));
    ASSERT_TRUE(host.processFrame(input.handle(), 200, 120, static_cast<uint32_t>(input.hardwareWidth()),
                                  static_cast<uint32_t>(input.hardwareHeight()), output.framebuffer(), 200, 120));
    // Compared as a bool, so a failure reports the time instead of printing two vectors of 96,000
    // bytes.
    EXPECT_TRUE(output.read().rgba == picture.rgba) << "frame at " << t << " s differs";
  }
  EXPECT_TRUE(host.deinstantiate());
  host.deinitialise();
  // Read after shutdown, so errors recorded there count too.
  for (const std::string& e : host.errors()) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace fxhost
