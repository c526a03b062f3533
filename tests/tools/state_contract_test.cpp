/*
 * Leaks one piece of OpenGL state at a time and checks that the contract check names it and that
 * the restore calls undo it. A table pairs each leak with text the report must contain, and the
 * first test walks it: capture the host's bindings, break, check, restore, check again. The
 * capture has to come before the breakage, since the later check and restore both work from it.
 * The remaining tests cover side effects: checking must leave the state as it found it, and
 * reading the GL errors must clear them.
 */
#include "tools/fxhost/state_contract.h"

#include <algorithm>
#include <functional>

#include "tests/tools/gl_fixture.h"
#include "tests/tools/gl_helpers.h"

namespace fxhost {
namespace {

// One row of the table. The line count matters as much as the text, because it catches a check
// that reports items the breakage never touched.
struct Breakage {
  std::string what;
  std::function<void(GLObjects&)> breakIt;
  std::string expected;  // must appear in the report
  size_t lines = 1;       // how many items the breakage touches
};

// Needs a current GL context, which is why the table is built inside a test body and not as a
// static.
GLint maxUnits() {
  GLint units = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  return units;
}

std::vector<Breakage> breakages() {
  std::vector<Breakage> list;
  const std::pair<GLenum, const char*> targets[] = {
      {GL_TEXTURE_1D, "GL_TEXTURE_1D"},
      {GL_TEXTURE_2D, "GL_TEXTURE_2D"},
      {GL_TEXTURE_3D, "GL_TEXTURE_3D"},
      {GL_TEXTURE_1D_ARRAY, "GL_TEXTURE_1D_ARRAY"},
      {GL_TEXTURE_2D_ARRAY, "GL_TEXTURE_2D_ARRAY"},
      {GL_TEXTURE_RECTANGLE, "GL_TEXTURE_RECTANGLE"},
      {GL_TEXTURE_CUBE_MAP, "GL_TEXTURE_CUBE_MAP"},
      {GL_TEXTURE_CUBE_MAP_ARRAY, "GL_TEXTURE_CUBE_MAP_ARRAY"},
      {GL_TEXTURE_BUFFER, "GL_TEXTURE_BUFFER"},
      {GL_TEXTURE_2D_MULTISAMPLE, "GL_TEXTURE_2D_MULTISAMPLE"},
      {GL_TEXTURE_2D_MULTISAMPLE_ARRAY, "GL_TEXTURE_2D_MULTISAMPLE_ARRAY"},
  };
  // The init capture copies the target into the lambda, because a structured binding cannot be
  // captured directly before C++20.
  for (auto [target, name] : targets)
    list.push_back({std::string("texture on unit 5, ") + name,
                    [target = target](GLObjects& gl) {
                      glActiveTexture(GL_TEXTURE0 + 5);
                      glBindTexture(target, gl.texture());
                      // Going back to unit 0 keeps this to one leak. With unit 5 still active the
                      // report would gain a second line and the count of 1 would fail.
                      glActiveTexture(GL_TEXTURE0);
                    },
                    std::string("bound to unit 5 (") + name + ")"});
  // Units count from 0, so with 48 units the last is 47. This row fails if the scan stops short of
  // the highest unit.
  const GLint last = maxUnits() - 1;
  list.push_back({"texture on the last unit",
                  [last](GLObjects& gl) {
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(last));
                    glBindTexture(GL_TEXTURE_2D, gl.texture());
                    glActiveTexture(GL_TEXTURE0);
                  },
                  "bound to unit " + std::to_string(last) + " (GL_TEXTURE_2D)"});
  list.push_back({"unit 3 left active", [](GLObjects&) { glActiveTexture(GL_TEXTURE0 + 3); },
                  "texture unit 3 active, not 0"});
  // The expected text leaves out the program's number, which GL assigns at run time.
  list.push_back({"program in use", [](GLObjects& gl) { glUseProgram(gl.program()); }, " in use"});

  const std::pair<GLenum, const char*> buffers[] = {
      {GL_ARRAY_BUFFER, "GL_ARRAY_BUFFER"},
      {kDrawIndirectBuffer, "GL_DRAW_INDIRECT_BUFFER"},
      {kPixelPackBuffer, "GL_PIXEL_PACK_BUFFER"},
      {kPixelUnpackBuffer, "GL_PIXEL_UNPACK_BUFFER"},
      {kTransformFeedbackBuffer, "GL_TRANSFORM_FEEDBACK_BUFFER"},
      {kUniformBuffer, "GL_UNIFORM_BUFFER"},
  };
  for (auto [target, name] : buffers)
    list.push_back({std::string("buffer on ") + name, [target = target](GLObjects& gl) { glBindBuffer(target, gl.buffer()); },
                    std::string("bound to ") + name});
  // The element array binding lives in the vertex array, so it can only leak along with one.
  list.push_back({"element array buffer",
                  [](GLObjects& gl) {
                    // The array must be bound first, since the element binding is recorded in
                    // whichever array is current. Both bindings then leak, hence two lines.
                    glBindVertexArray(gl.vertexArray());
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.buffer());
                  },
                  "bound to GL_ELEMENT_ARRAY_BUFFER", 2});
  list.push_back({"vertex array", [](GLObjects& gl) { glBindVertexArray(gl.vertexArray()); }, "vertex array "});

  list.push_back({"polygon mode", [](GLObjects&) { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); },
                  "polygon mode is GL_LINE, not GL_FILL"});
  list.push_back({"face culling", [](GLObjects&) { glEnable(GL_CULL_FACE); }, "face culling enabled"});
  list.push_back({"front face", [](GLObjects&) { glFrontFace(GL_CW); }, "front face is GL_CW, not GL_CCW"});
  list.push_back({"blending", [](GLObjects&) { glEnable(GL_BLEND); }, "blending enabled"});
  // The separate call keeps the alpha half at its default, so just the colour half is reported.
  list.push_back({"colour blend equation", [](GLObjects&) { glBlendEquationSeparate(kFuncSubtract, GL_FUNC_ADD); },
                  "blend equation (colour) is GL_FUNC_SUBTRACT, not GL_FUNC_ADD"});
  list.push_back({"alpha blend equation", [](GLObjects&) { glBlendEquationSeparate(GL_FUNC_ADD, kMax); },
                  "blend equation (alpha) is GL_MAX"});
  // These four factor rows each change one argument of the default GL_ONE, GL_ZERO, GL_ONE,
  // GL_ZERO, so a check that mixes up two factors fails.
  list.push_back({"colour source factor",
                  [](GLObjects&) { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ZERO, GL_ONE, GL_ZERO); },
                  "blend source factor (colour) is GL_SRC_ALPHA, not GL_ONE"});
  list.push_back({"colour destination factor",
                  [](GLObjects&) { glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO); },
                  "blend destination factor (colour) is GL_ONE_MINUS_SRC_ALPHA, not GL_ZERO"});
  list.push_back({"alpha source factor", [](GLObjects&) { glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ZERO, GL_ZERO); },
                  "blend source factor (alpha) is GL_ZERO, not GL_ONE"});
  list.push_back({"alpha destination factor", [](GLObjects&) { glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ONE); },
                  "blend destination factor (alpha) is GL_ONE, not GL_ZERO"});
  list.push_back({"depth test", [](GLObjects&) { glEnable(GL_DEPTH_TEST); }, "depth test enabled"});
  list.push_back({"depth writes", [](GLObjects&) { glDepthMask(GL_FALSE); }, "depth writes off"});
  list.push_back({"depth function", [](GLObjects&) { glDepthFunc(GL_ALWAYS); }, "depth function is GL_ALWAYS, not GL_LESS"});
  list.push_back({"red writes", [](GLObjects&) { glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE); },
                  "colour writes off for red"});
  list.push_back({"alpha writes", [](GLObjects&) { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE); },
                  "colour writes off for alpha"});

  // The viewport is compared with the host's captured one, not a fixed default, so the expected
  // text stops before the host's numbers.
  list.push_back({"viewport", [](GLObjects&) { glViewport(1, 2, 30, 40); }, "viewport is (1, 2, 30, 40), host had"});
  // Binding GL_FRAMEBUFFER would change the draw and read bindings together and give two lines.
  list.push_back({"draw framebuffer", [](GLObjects& gl) { glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.framebuffer()); },
                  "draw framebuffer is "});
  list.push_back({"read framebuffer", [](GLObjects& gl) { glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.framebuffer()); },
                  "read framebuffer is "});
  return list;
}

class StateContract : public GLTest {};

TEST_F(StateContract, ReportsEveryBrokenItemAndRestoreRepairsIt) {
  for (const Breakage& b : breakages()) {
    SCOPED_TRACE(b.what);
    GLObjects gl;
    const HostBindings host = captureHostBindings();
    b.breakIt(gl);
    // A GL call that raises an error generally changes nothing, so a faulty row would otherwise
    // look like a leak the check had missed.
    ASSERT_EQ(takeGLErrors(), "") << "the breakage itself is wrong";
    const std::string report = checkStateContract(host);
    EXPECT_NE(report.find(b.expected), std::string::npos) << "report:\n" << report;
    // Lines are separated by newlines with none at the end: two items hold one newline, and 1 + 1
    // = 2. An empty report also counts as 1, so the text search above is needed too.
    EXPECT_EQ(static_cast<size_t>(std::count(report.begin(), report.end(), '\n')) + 1, b.lines) << report;

    restoreDefaultState();
    // The defaults call is given nothing about the host, so the captured values can come back only
    // through this one.
    restoreHostBindings(host);
    EXPECT_EQ(checkStateContract(host), "");
  }
}

TEST_F(StateContract, CheckingChangesNothing) {
  GLObjects gl;
  const HostBindings host = captureHostBindings();
  glActiveTexture(GL_TEXTURE0 + 3);
  glBindTexture(GL_TEXTURE_2D, gl.texture());
  EXPECT_NE(checkStateContract(host), "");
  // The scan over all units must put the active unit back where the plugin left it, or a
  // second check would miss the leak.
  GLint active = 0;
  // The query returns the enum GL_TEXTURE0 + 3, not the bare index 3.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, static_cast<GLint>(GL_TEXTURE0 + 3));
  EXPECT_NE(checkStateContract(host).find("texture unit 3 active"), std::string::npos);
  restoreDefaultState();
}

TEST_F(StateContract, GLErrorsAreNamedAndDrained) {
  glEnable(0xFFFF);
  EXPECT_EQ(takeGLErrors(), "GL_INVALID_ENUM");
  // The second call shows that the first one consumed the error.
  EXPECT_EQ(takeGLErrors(), "");
  // A negative size is rejected and leaves the viewport unchanged, so nothing needs restoring
  // afterwards.
  glViewport(0, 0, -1, -1);
  EXPECT_EQ(takeGLErrors(), "GL_INVALID_VALUE");
}

}  // namespace
}  // namespace fxhost
