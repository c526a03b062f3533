// PluginHost around a fake entry point: what the plugin is handed, and what becomes of a plugin
// that breaks the state contract.
#include "tools/fxhost/plugin_host.h"

#include "tests/tools/gl_fixture.h"
#include "tests/tools/gl_helpers.h"

namespace fxhost {
namespace {

enum class Fault { kNone, kLeakBlend, kGLError, kTextureOnUnit2, kViewport, kDrawFramebuffer };

// What the fake plugin saw during its last process call.
struct Seen {
  ffgl_kit::ProcessOpenGLStruct process{};
  ffgl_kit::TextureInfo texture{};
  HostBindings bindings;
} seen;
Fault fault = Fault::kNone;
GLuint strayTexture = 0, strayFramebuffer = 0;
int instanceTag;

ffgl_kit::Mixed FFGL_CALL fakePlugMain(uint32_t code, ffgl_kit::Mixed input, void*) {
  switch (code) {
    case ffgl_kit::kInstantiateGL:
      return ffgl_kit::fromPointer(&instanceTag);
    case ffgl_kit::kGetParameterDisplay:
      // Parameter 0 has a text, 1 answers the failure code, any other a null pointer.
      if (input.UIntValue == 0) return ffgl_kit::fromPointer("12.5 %");
      return input.UIntValue == 1 ? ffgl_kit::fromUInt(ffgl_kit::kFailure) : ffgl_kit::fromPointer(nullptr);
    case ffgl_kit::kProcessOpenGL: {
      seen.process = *static_cast<const ffgl_kit::ProcessOpenGLStruct*>(input.PointerValue);
      if (seen.process.numInputTextures > 0) seen.texture = *seen.process.inputTextures[0];
      seen.bindings = captureHostBindings();
      switch (fault) {
        case Fault::kNone: break;
        case Fault::kLeakBlend: glEnable(GL_BLEND); break;
        case Fault::kGLError: glEnable(0xFFFF); break;
        case Fault::kTextureOnUnit2:
          glActiveTexture(GL_TEXTURE0 + 2);
          glBindTexture(GL_TEXTURE_2D, strayTexture);
          glActiveTexture(GL_TEXTURE0);
          break;
        case Fault::kViewport: glViewport(0, 0, 1, 1); break;
        case Fault::kDrawFramebuffer: glBindFramebuffer(GL_DRAW_FRAMEBUFFER, strayFramebuffer); break;
      }
      return ffgl_kit::fromUInt(ffgl_kit::kSuccess);
    }
    default:
      return ffgl_kit::fromUInt(ffgl_kit::kSuccess);
  }
}

class PluginHostGL : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    strayTexture = gl_.texture();
    strayFramebuffer = gl_.framebuffer();
    fault = Fault::kNone;
    ASSERT_TRUE(host_.instantiate(64, 32));
  }
  GLObjects gl_;
  PluginHost host_{fakePlugMain};
};

TEST_F(PluginHostGL, ProcessHandsOverTextureAndBindsTheHostFramebuffer) {
  const GLuint hostFbo = gl_.framebuffer();
  ASSERT_TRUE(host_.processFrame(7, 64, 32, 128, 96, hostFbo, 64, 32));
  EXPECT_EQ(seen.process.numInputTextures, 1u);
  EXPECT_EQ(seen.process.hostFbo, hostFbo);
  EXPECT_EQ(seen.texture.handle, 7u);
  EXPECT_EQ(seen.texture.width, 64u);
  EXPECT_EQ(seen.texture.height, 32u);
  EXPECT_EQ(seen.texture.hardwareWidth, 128u);
  EXPECT_EQ(seen.texture.hardwareHeight, 96u);
  EXPECT_EQ(seen.bindings.drawFramebuffer, static_cast<GLint>(hostFbo));
  EXPECT_EQ(seen.bindings.readFramebuffer, static_cast<GLint>(hostFbo));
  EXPECT_EQ(seen.bindings.viewport[2], 64);
  EXPECT_EQ(seen.bindings.viewport[3], 32);
  // Afterwards the host works on the default framebuffer again.
  EXPECT_EQ(captureHostBindings().drawFramebuffer, 0);
  EXPECT_TRUE(host_.errors().empty());

  // A source gets no input texture at all.
  ASSERT_TRUE(host_.processFrame(0, 64, 32, 0, 0, hostFbo, 64, 32));
  EXPECT_EQ(seen.process.numInputTextures, 0u);
  EXPECT_EQ(seen.process.inputTextures, nullptr);
}

TEST_F(PluginHostGL, ParameterDisplayIsThePluginsTextOrEmpty) {
  const struct {
    uint32_t index;
    const char* expected;
  } cases[] = {{0, "12.5 %"}, {1, ""}, {2, ""}};
  for (const auto& c : cases) EXPECT_EQ(host_.parameterDisplay(c.index), c.expected) << "parameter " << c.index;
  EXPECT_TRUE(host_.errors().empty());
}

TEST_F(PluginHostGL, ReportsAPluginsLeakOnceAtTheCallThatCausedIt) {
  const GLuint hostFbo = gl_.framebuffer();
  struct Case {
    Fault fault;
    std::string expected;
  } cases[] = {
      {Fault::kLeakBlend, "after process frame: blending enabled"},
      {Fault::kGLError, "after process frame: GL error GL_INVALID_ENUM"},
      {Fault::kTextureOnUnit2, "after process frame: texture " + std::to_string(strayTexture) +
                                   " bound to unit 2 (GL_TEXTURE_2D)"},
      {Fault::kViewport, "after process frame: viewport is (0, 0, 1, 1), host had (0, 0, 64, 32)"},
      {Fault::kDrawFramebuffer, "after process frame: draw framebuffer is " + std::to_string(strayFramebuffer) +
                                    ", host had " + std::to_string(hostFbo)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    host_.clearErrors();
    fault = c.fault;
    host_.processFrame(0, 64, 32, 0, 0, hostFbo, 64, 32);
    fault = Fault::kNone;
    ASSERT_EQ(host_.errors().size(), 1u);
    EXPECT_EQ(host_.errors()[0], c.expected);
    // The host put the state back, its own viewport included, so the next call is judged on
    // its own.
    EXPECT_EQ(captureHostBindings().viewport[2], 64);
    EXPECT_EQ(captureHostBindings().viewport[3], 32);
    host_.setTime(1.0);
    EXPECT_EQ(host_.errors().size(), 1u);
    EXPECT_EQ(checkStateContract(captureHostBindings()), "");
  }
}

// Timed frames go unchecked, so the checks' GL queries are not counted as the plugin's time: a leak
// then goes unseen until the next checked call, which finds it and puts the state back.
TEST_F(PluginHostGL, ChecksNothingWhileChecksAreOff) {
  host_.checkCalls(false);
  fault = Fault::kLeakBlend;
  ASSERT_TRUE(host_.processFrame(0, 64, 32, 0, 0, gl_.framebuffer(), 64, 32));
  fault = Fault::kNone;
  EXPECT_TRUE(host_.errors().empty());
  host_.checkCalls(true);
  host_.setTime(1.0);
  ASSERT_EQ(host_.errors().size(), 1u);
  EXPECT_EQ(host_.errors()[0], "before set time: blending enabled");
  EXPECT_EQ(checkStateContract(captureHostBindings()), "");
}

TEST_F(PluginHostGL, ReportsTheHostsOwnLeakBeforeTheCall) {
  glEnable(GL_BLEND);
  host_.setTime(0.5);
  ASSERT_EQ(host_.errors().size(), 1u);
  EXPECT_EQ(host_.errors()[0], "before set time: blending enabled");
}

}  // namespace
}  // namespace fxhost
