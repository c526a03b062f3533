// Instances on a real GL context, driven through plugMain by the test host, which checks the
// default-state contract and glGetError around every call.
#include <gtest/gtest.h>

#include <vector>

#include "gl_kit/gl.h"
#include "gl_kit/render_target.h"
#include "gl_kit/screen_quad.h"
#include "gl_kit/shader_program.h"
#include "gl_kit/uniform_buffer.h"
#include "gl_kit/vertex_array.h"
#include "tests/ffgl_kit/plugin_entry_calls.h"
#include "tests/support/live_gl_objects.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/fxhost/state_contract.h"

namespace {

// Each test gets its own GL context from SetUp, and most then drive plugMain through a PluginHost.
// A frame starts as the texture from makeInput, is drawn by processFrame into the framebuffer from
// makeOutput, and comes back as bytes through readOutput for checking. The helpers return plain GL
// names that nothing owns, so the tests that make them also delete them. The move test leaves the
// plugin out and works on the gl_kit objects directly, but still needs the fixture's context.
class InstanceGL : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    // A fatal failure here makes gtest skip the test body, so no GL call runs without a context.
    ASSERT_TRUE(context_) << error;
  }

  // An RGBA8 texture of `hw` × `hh` whose content rectangle `w` × `h` holds `content` and the
  // rest a loud colour that must never show up in the output.
  GLuint makeInput(int w, int h, int hw, int hh, const uint8_t content[4]) {
    std::vector<uint8_t> pixels(static_cast<size_t>(hw * hh * 4));
    for (int y = 0; y < hh; ++y)
      for (int x = 0; x < hw; ++x) {
        // The content sits at the texture's origin. For 64 × 32 inside 128 × 128, texel (63, 31)
        // is the last one with content and (64, 31) is already loud.
        const bool inside = x < w && y < h;
        const uint8_t loud[4] = {255, 0, 255, 255};
        // Rows are `hw` texels apart, not `w`: with `hw` 128, texel (1, 2) starts at byte (2 * 128
        // + 1) * 4 = 1028.
        for (int c = 0; c < 4; ++c) pixels[static_cast<size_t>((y * hw + x) * 4 + c)] = inside ? content[c] : loud[c];
      }
    return makeTexture(hw, hh, pixels.data());
  }

  // Leaves no texture bound, so the host's default-state check is not upset by the test's own
  // setup. `pixels` may be null, which allocates storage with undefined contents.
  GLuint makeTexture(int w, int h, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 exists. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, so this must be set before anything samples it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
  }

  // The host's own output framebuffer.
  GLuint makeOutput(int w, int h, GLuint* texture) {
    *texture = makeTexture(w, h, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *texture, 0);
    // The texture was allocated without data, so the clear gives it known contents.
    // AFrameWithoutInputFailsAndDrawsNothing relies on these zeros.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return framebuffer;
  }

  std::vector<uint8_t> readOutput(GLuint framebuffer, int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // A row of four-byte pixels is always a multiple of GL's default pack alignment of 4, so the
    // rows arrive without padding and `w * h * 4` bytes are enough.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
  }

  // Destroyed with the fixture, after the test body has ended, so hosts and GL objects local to a
  // test still have their context when they go.
  std::unique_ptr<fxhost::GLContext> context_;
};

TEST_F(InstanceGL, LifeCycleKeepsTheHostStateAndDrawsValidPremultipliedFrames) {
  fxhost::PluginHost host(&plugMain);
  ASSERT_TRUE(host.initialise());
  ASSERT_TRUE(host.instantiate(64, 32));
  ASSERT_TRUE(host.setTime(0.0));
  ASSERT_TRUE(host.setBeat(128.0f, 0.25f));
  ASSERT_TRUE(host.setHostInfo("test host", "1.0"));

  const uint8_t content[4] = {40, 80, 120, 200};
  // The texture is larger than its content, so the effect has to respect both sizes that
  // processFrame passes on. The content is itself premultiplied: 120, its largest colour value, is
  // below its alpha of 200.
  GLuint input = makeInput(64, 32, 128, 128, content);
  GLuint outputTexture = 0;
  GLuint output = makeOutput(64, 32, &outputTexture);
  for (int frame = 0; frame < 3; ++frame) {
    // The division is done in floating point, giving 0, 1/60 and 2/60; with an integer 60 all
    // three frames would get time 0.
    ASSERT_TRUE(host.setTime(frame / 60.0));
    ASSERT_TRUE(host.processFrame(input, 64, 32, 128, 128, output, 64, 32));
  }
  // What the effect draws is its own business (other tests look at it); a host can rely on
  // premultiplied output.
  std::vector<uint8_t> pixels = readOutput(output, 64, 32);
  // Steps over whole RGBA pixels. Premultiplied colour can't exceed its alpha, so with alpha 200 a
  // red of 200 passes and 201 fails.
  for (size_t i = 0; i < pixels.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) ASSERT_LE(pixels[i + c], pixels[i + 3]) << "pixel " << i / 4;

  ASSERT_TRUE(host.resize(32, 16));
  // Kept before de-instantiation so that the two calls below can present a pointer that was once
  // valid. They go straight to plugMain, not through PluginHost.
  void* stale = host.instance();
  ASSERT_TRUE(host.deinstantiate());
  EXPECT_EQ(entry::call(ffgl_kit::kGetParameter, 0, stale).UIntValue, ffgl_kit::kFailure) << "stale pointer";
  EXPECT_EQ(entry::call(ffgl_kit::kDeinstantiateGL, 0, stale).UIntValue, ffgl_kit::kFailure) << "double de-instantiate";
  host.deinitialise();
  EXPECT_TRUE(host.errors().empty()) << host.errors().front();

  glDeleteFramebuffers(1, &output);
  GLuint textures[2] = {input, outputTexture};
  glDeleteTextures(2, textures);
}

TEST_F(InstanceGL, AFrameWithoutInputFailsAndDrawsNothing) {
  fxhost::PluginHost host(&plugMain);
  ASSERT_TRUE(host.instantiate(16, 16));
  GLuint outputTexture = 0;
  GLuint output = makeOutput(16, 16, &outputTexture);

  // Two ways to have no input: a count of zero with no array, and a count of one whose only entry
  // is null. The null frame further down is the third.
  ffgl_kit::ProcessOpenGLStruct noInputs{0, nullptr, output};
  ffgl_kit::TextureInfo* nullEntry = nullptr;
  ffgl_kit::ProcessOpenGLStruct emptyEntry{1, &nullEntry, output};
  for (ffgl_kit::ProcessOpenGLStruct* frame : {&noInputs, &emptyEntry}) {
    // With the output bound, a draw made in spite of the missing input would land in the pixels
    // read at the end.
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    EXPECT_EQ(host.call(ffgl_kit::kProcessOpenGL, ffgl_kit::fromPointer(frame), host.instance(), "process").UIntValue,
              ffgl_kit::kFailure);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  EXPECT_EQ(host.call(ffgl_kit::kProcessOpenGL, ffgl_kit::fromPointer(nullptr), host.instance(), "process").UIntValue,
            ffgl_kit::kFailure);
  // makeOutput cleared every byte to 0, so any other value was drawn by one of the three refused
  // frames.
  for (uint8_t value : readOutput(output, 16, 16)) ASSERT_EQ(value, 0);

  ASSERT_TRUE(host.deinstantiate());
  EXPECT_TRUE(host.errors().empty()) << host.errors().front();
  glDeleteFramebuffers(1, &output);
  glDeleteTextures(1, &outputTexture);
}

// GL objects are the host's context's: after de-instantiation nothing of ours may remain.
TEST_F(InstanceGL, DeinstantiateReleasesEveryGLObject) {
  // Counted before the host and the test's own textures exist, so the final comparison holds only
  // once both the plugin's objects and the test's are gone.
  const int before = LiveGLObjects();
  fxhost::PluginHost host(&plugMain);
  ASSERT_TRUE(host.instantiate(32, 32));
  const uint8_t content[4] = {10, 20, 30, 255};
  GLuint input = makeInput(32, 32, 32, 32, content);
  GLuint outputTexture = 0;
  GLuint output = makeOutput(32, 32, &outputTexture);
  // One frame is drawn so that objects an effect creates only while drawing are covered by the
  // final count too.
  ASSERT_TRUE(host.processFrame(input, 32, 32, 32, 32, output, 32, 32));
  EXPECT_GE(LiveGLObjects(), before + 3) << "program, quad buffer and vertex array";
  ASSERT_TRUE(host.deinstantiate());
  glDeleteFramebuffers(1, &output);
  GLuint textures[2] = {input, outputTexture};
  glDeleteTextures(2, textures);
  EXPECT_EQ(LiveGLObjects(), before);
}

// All checks happen at compile time, so no context is needed. A copy would leave two owners of one
// GL name, and the first to release it would break the other.
TEST(GLObjects, AreMoveOnly) {
  static_assert(!std::is_copy_constructible_v<gl_kit::RenderTarget> && std::is_move_constructible_v<gl_kit::RenderTarget>);
  static_assert(!std::is_copy_constructible_v<gl_kit::ShaderProgram> && std::is_move_constructible_v<gl_kit::ShaderProgram>);
  static_assert(!std::is_copy_constructible_v<gl_kit::ScreenQuad> && std::is_move_constructible_v<gl_kit::ScreenQuad>);
  static_assert(!std::is_copy_constructible_v<gl_kit::UniformBuffer> &&
                std::is_move_constructible_v<gl_kit::UniformBuffer>);
  static_assert(!std::is_copy_constructible_v<gl_kit::VertexArray> && std::is_move_constructible_v<gl_kit::VertexArray>);
}

}  // namespace

// Moving into an object that still holds GL names must release them, not lose them.
TEST_F(InstanceGL, MoveAssignmentReleasesWhatItOverwrites) {
  gl_kit::RenderTarget target, other;
  // The sizes differ so that a width of 4 after the move proves that `target` took over the other
  // object's state.
  ASSERT_TRUE(target.Create(8, 8, GL_RGBA8));
  ASSERT_TRUE(other.Create(4, 4, GL_RGBA8));
  // The names must be read before the move, since afterwards `target` reports those it took over.
  const GLuint overwrittenTexture = target.GetTexture(), overwrittenFramebuffer = target.GetFramebuffer();
  target = std::move(other);
  EXPECT_FALSE(glIsTexture(overwrittenTexture));
  EXPECT_FALSE(glIsFramebuffer(overwrittenFramebuffer));
  EXPECT_EQ(target.GetWidth(), 4);
  target.Release();

  gl_kit::ShaderProgram program, replacement;
  const char* vertex = "#version 410 core\nvoid main() { gl_Position = vec4(0.0); }\n";
  const char* fragment = "#version 410 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  ASSERT_TRUE(program.Compile(vertex, fragment));
  ASSERT_TRUE(replacement.Compile(vertex, fragment));
  const GLuint overwrittenProgram = program.GetGLID();
  program = std::move(replacement);
  // GL puts off deleting a program that is in use, and glIsProgram would still be true for it.
  // This test never makes the program current, so a release shows at once.
  EXPECT_FALSE(glIsProgram(overwrittenProgram));
  program.Release();

  gl_kit::UniformBuffer buffer, otherBuffer;
  ASSERT_TRUE(buffer.Create(64));
  ASSERT_TRUE(otherBuffer.Create(64));
  const GLuint overwrittenBuffer = buffer.GetBuffer();
  // glIsBuffer is also false for a name that was generated but never bound. Checking for true
  // first ensures that the false after the move means deletion.
  ASSERT_TRUE(glIsBuffer(overwrittenBuffer));
  buffer = std::move(otherBuffer);
  EXPECT_FALSE(glIsBuffer(overwrittenBuffer));
  buffer.Release();

  gl_kit::VertexArray vertexArray, otherVertexArray;
  ASSERT_TRUE(vertexArray.Create());
  ASSERT_TRUE(otherVertexArray.Create());
  const GLuint overwrittenVertexArray = vertexArray.Get();
  // The same precondition as for the buffer: a vertex array name counts as an object only once it
  // has been bound.
  ASSERT_TRUE(glIsVertexArray(overwrittenVertexArray));
  vertexArray = std::move(otherVertexArray);
  EXPECT_FALSE(glIsVertexArray(overwrittenVertexArray));
  vertexArray.Release();

  // GL keeps an error flag until it is read, so this one check covers the moves and releases
  // above.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
