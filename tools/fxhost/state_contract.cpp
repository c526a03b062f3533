// Reads back every item of the default state a host hands to a plugin. The check itself must not
// change any state, or it would hide the very leak it is looking for from the next check.
#include "tools/fxhost/state_contract.h"

#include <cstdio>
#include <utility>

namespace fxhost {
namespace {

struct Named {
  GLenum value;
  const char* name;
};

// A binding point: the query that reads it, the target that sets it, and its name for reports.
struct Binding {
  GLenum query;
  GLenum target;
  const char* name;
};

// One entry for each texture target that is checked and reset. Every unit keeps a separate binding
// for each of these targets, so a target left out here would go unseen by both checkTextures and
// restoreDefaultState.
constexpr Binding kTextureBindings[] = {
    {GL_TEXTURE_BINDING_1D, GL_TEXTURE_1D, "GL_TEXTURE_1D"},
    {GL_TEXTURE_BINDING_2D, GL_TEXTURE_2D, "GL_TEXTURE_2D"},
    {GL_TEXTURE_BINDING_3D, GL_TEXTURE_3D, "GL_TEXTURE_3D"},
    {GL_TEXTURE_BINDING_1D_ARRAY, GL_TEXTURE_1D_ARRAY, "GL_TEXTURE_1D_ARRAY"},
    {GL_TEXTURE_BINDING_2D_ARRAY, GL_TEXTURE_2D_ARRAY, "GL_TEXTURE_2D_ARRAY"},
    {GL_TEXTURE_BINDING_RECTANGLE, GL_TEXTURE_RECTANGLE, "GL_TEXTURE_RECTANGLE"},
    {GL_TEXTURE_BINDING_CUBE_MAP, GL_TEXTURE_CUBE_MAP, "GL_TEXTURE_CUBE_MAP"},
    {GL_TEXTURE_BINDING_CUBE_MAP_ARRAY, GL_TEXTURE_CUBE_MAP_ARRAY, "GL_TEXTURE_CUBE_MAP_ARRAY"},
    {GL_TEXTURE_BINDING_BUFFER, GL_TEXTURE_BUFFER, "GL_TEXTURE_BUFFER"},
    {GL_TEXTURE_BINDING_2D_MULTISAMPLE, GL_TEXTURE_2D_MULTISAMPLE, "GL_TEXTURE_2D_MULTISAMPLE"},
    {GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY, GL_TEXTURE_2D_MULTISAMPLE_ARRAY, "GL_TEXTURE_2D_MULTISAMPLE_ARRAY"},
};

// Buffer targets that gl_kit/gl.h does not declare (the plugin never binds them), from the GL tables.
constexpr GLenum kDrawIndirectBuffer = 0x8F3F;
constexpr GLenum kPixelPackBuffer = 0x88EB;
constexpr GLenum kPixelUnpackBuffer = 0x88EC;
constexpr GLenum kTransformFeedbackBuffer = 0x8C8E;
constexpr GLenum kUniformBuffer = 0x8A11;

// The queries read the general binding points; the indexed ones of uniform and transform feedback
// buffers are not looked at. The element array entry is really part of the bound vertex array,
// which is why restoreDefaultState treats it apart.
constexpr Binding kBufferBindings[] = {
    {GL_ARRAY_BUFFER_BINDING, GL_ARRAY_BUFFER, "GL_ARRAY_BUFFER"},
    {GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER, "GL_ELEMENT_ARRAY_BUFFER"},
    {GL_DRAW_INDIRECT_BUFFER_BINDING, kDrawIndirectBuffer, "GL_DRAW_INDIRECT_BUFFER"},
    {GL_PIXEL_PACK_BUFFER_BINDING, kPixelPackBuffer, "GL_PIXEL_PACK_BUFFER"},
    {GL_PIXEL_UNPACK_BUFFER_BINDING, kPixelUnpackBuffer, "GL_PIXEL_UNPACK_BUFFER"},
    {GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, kTransformFeedbackBuffer, "GL_TRANSFORM_FEEDBACK_BUFFER"},
    {GL_UNIFORM_BUFFER_BINDING, kUniformBuffer, "GL_UNIFORM_BUFFER"},
};

// Names for the values the report may mention; anything else is shown in hex.
std::string enumName(GLint value) {
  // One flat table serves all kinds of state, because no number here stands for two names. A new
  // entry must keep that true: the search returns the first match.
  static constexpr Named names[] = {
      {GL_FILL, "GL_FILL"}, {GL_LINE, "GL_LINE"}, {0x1B00, "GL_POINT"},
      {GL_CCW, "GL_CCW"}, {GL_CW, "GL_CW"},
      {GL_FUNC_ADD, "GL_FUNC_ADD"}, {0x800A, "GL_FUNC_SUBTRACT"}, {0x800B, "GL_FUNC_REVERSE_SUBTRACT"},
      {0x8007, "GL_MIN"}, {0x8008, "GL_MAX"},
      {GL_ZERO, "GL_ZERO"}, {GL_ONE, "GL_ONE"}, {GL_SRC_ALPHA, "GL_SRC_ALPHA"},
      {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA"}, {0x0300, "GL_SRC_COLOR"},
      {0x0301, "GL_ONE_MINUS_SRC_COLOR"}, {0x0304, "GL_DST_ALPHA"}, {0x0305, "GL_ONE_MINUS_DST_ALPHA"},
      {0x0306, "GL_DST_COLOR"}, {0x0307, "GL_ONE_MINUS_DST_COLOR"},
      {0x0200, "GL_NEVER"}, {GL_LESS, "GL_LESS"}, {0x0202, "GL_EQUAL"}, {0x0203, "GL_LEQUAL"},
      {0x0204, "GL_GREATER"}, {0x0205, "GL_NOTEQUAL"}, {0x0206, "GL_GEQUAL"}, {GL_ALWAYS, "GL_ALWAYS"},
  };
  for (const Named& n : names)
    if (static_cast<GLint>(n.value) == value) return n.name;
  // Room for 0x, the eight digits a 32-bit value can need, and the terminator: 11 characters at
  // most.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(value));
  return hex;
}

// GL writes nothing when it rejects a query, so the result is then 0, which the binding checks
// read as nothing bound.
GLint integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Gathers violations as text, one line each. Nothing added leaves it empty, which is how
// checkStateContract tells its caller that the contract holds.
class Report {
 public:
  void add(const std::string& line) {
    if (!text_.empty()) text_ += '\n';
    text_ += line;
  }
  // Front face left clockwise, for instance, gives "front face is GL_CW, not GL_CCW".
  void expectEnum(GLenum name, GLint expected, const char* what) {
    GLint actual = integer(name);
    if (actual != expected) add(std::string(what) + " is " + enumName(actual) + ", not " + enumName(expected));
  }
  void expectDisabled(GLenum capability, const char* what) {
    if (glIsEnabled(capability)) add(std::string(what) + " enabled");
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

void checkTextures(Report& report) {
  // Kept because the loop below has to switch units to read them; the last line puts it back, even
  // when it was not unit 0.
  GLint active = integer(GL_ACTIVE_TEXTURE);
  // Unit enums are consecutive, so GL_TEXTURE0 + 3 is reported as unit 3.
  if (active != static_cast<GLint>(GL_TEXTURE0))
    report.add("texture unit " + std::to_string(active - static_cast<GLint>(GL_TEXTURE0)) + " active, not 0");
  GLint units = integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
  for (GLint unit = 0; unit < units; ++unit) {
    // A binding query answers for the active unit only, so each unit is made active in turn. The
    // cost is units times targets: 80 units make 880 reads.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    for (const Binding& binding : kTextureBindings) {
      GLint texture = integer(binding.query);
      if (texture != 0)
        report.add("texture " + std::to_string(texture) + " bound to unit " + std::to_string(unit) + " (" +
                   binding.name + ")");
    }
  }
  glActiveTexture(static_cast<GLenum>(active));
}

void checkBuffers(Report& report) {
  if (GLint program = integer(GL_CURRENT_PROGRAM)) report.add("program " + std::to_string(program) + " in use");
  for (const Binding& binding : kBufferBindings) {
    GLint buffer = integer(binding.query);
    if (buffer != 0) report.add("buffer " + std::to_string(buffer) + " bound to " + binding.name);
  }
  if (GLint array = integer(GL_VERTEX_ARRAY_BINDING))
    report.add("vertex array " + std::to_string(array) + " bound");
}

void checkRasterState(Report& report) {
  // Some drivers answer front and back separately, so leave room for two values.
  GLint polygonMode[2] = {static_cast<GLint>(GL_FILL), static_cast<GLint>(GL_FILL)};
  // A driver that gives one value leaves the second at GL_FILL, as set above, so it is not
  // mistaken for a leak.
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  for (GLint mode : polygonMode)
    if (mode != static_cast<GLint>(GL_FILL)) {
      report.add("polygon mode is " + enumName(mode) + ", not GL_FILL");
      break;
    }
  report.expectDisabled(GL_CULL_FACE, "face culling");
  report.expectEnum(GL_FRONT_FACE, GL_CCW, "front face");

  // Without a buffer index, GL answers for draw buffer 0 in the blend and colour mask queries.
  report.expectDisabled(GL_BLEND, "blending");
  report.expectEnum(GL_BLEND_EQUATION_RGB, GL_FUNC_ADD, "blend equation (colour)");
  report.expectEnum(GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD, "blend equation (alpha)");
  report.expectEnum(GL_BLEND_SRC_RGB, GL_ONE, "blend source factor (colour)");
  report.expectEnum(GL_BLEND_DST_RGB, GL_ZERO, "blend destination factor (colour)");
  report.expectEnum(GL_BLEND_SRC_ALPHA, GL_ONE, "blend source factor (alpha)");
  report.expectEnum(GL_BLEND_DST_ALPHA, GL_ZERO, "blend destination factor (alpha)");

  report.expectDisabled(GL_DEPTH_TEST, "depth test");
  // Starts as the default, so a query that writes nothing reports nothing.
  GLboolean depthWrites = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  if (!depthWrites) report.add("depth writes off");
  report.expectEnum(GL_DEPTH_FUNC, GL_LESS, "depth function");

  GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
  static const char* const channels[] = {"red", "green", "blue", "alpha"};
  for (int i = 0; i < 4; ++i)
    if (!colourMask[i]) report.add(std::string("colour writes off for ") + channels[i]);
}

// Unlike the other checks this has no fixed default: the plugin must leave what the host had, so
// expected has to be captured before the call being checked.
void checkHostBindings(Report& report, const HostBindings& expected) {
  HostBindings actual = captureHostBindings();
  if (actual.drawFramebuffer != expected.drawFramebuffer)
    report.add("draw framebuffer is " + std::to_string(actual.drawFramebuffer) + ", host had " +
               std::to_string(expected.drawFramebuffer));
  if (actual.readFramebuffer != expected.readFramebuffer)
    report.add("read framebuffer is " + std::to_string(actual.readFramebuffer) + ", host had " +
               std::to_string(expected.readFramebuffer));
  auto viewportText = [](const GLint* v) {
    return "(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ", " +
           std::to_string(v[3]) + ")";
  };
  // The first differing number prints both viewports whole, then stops, so a viewport wrong in all
  // four gives one line.
  for (int i = 0; i < 4; ++i)
    if (actual.viewport[i] != expected.viewport[i]) {
      report.add("viewport is " + viewportText(actual.viewport) + ", host had " + viewportText(expected.viewport));
      break;
    }
}

}  // namespace

HostBindings captureHostBindings() {
  HostBindings bindings;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bindings.drawFramebuffer);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bindings.readFramebuffer);
  glGetIntegerv(GL_VIEWPORT, bindings.viewport);
  return bindings;
}

// Runs the checks in a fixed order, so the same leaks give the same text. GL errors are not part
// of it; takeGLErrors reports those.
std::string checkStateContract(const HostBindings& expected) {
  Report report;
  checkTextures(report);
  checkBuffers(report);
  checkRasterState(report);
  checkHostBindings(report, expected);
  return report.take();
}

// Mirrors the checks above: a state item added to them must be added here too, or its leak would
// be reported again after every later call. Framebuffers and viewport are left to
// restoreHostBindings.
void restoreDefaultState() {
  glUseProgram(0);
  GLint units = integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
  for (GLint unit = 0; unit < units; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // Reading first limits the binds to targets that hold something.
    for (const Binding& binding : kTextureBindings)
      if (integer(binding.query) != 0) glBindTexture(binding.target, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  // The element array binding belongs to the vertex array, so unbind that first.
  glBindVertexArray(0);
  // The element array binding went with the vertex array above; binding 0 with that array still
  // bound would have changed the array itself.
  for (const Binding& binding : kBufferBindings)
    if (binding.target != GL_ELEMENT_ARRAY_BUFFER) glBindBuffer(binding.target, 0);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void restoreHostBindings(const HostBindings& bindings) {
  // Bound one by one, since GL_FRAMEBUFFER would set both to the same object and the host may have
  // had two.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bindings.drawFramebuffer));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bindings.readFramebuffer));
  glViewport(bindings.viewport[0], bindings.viewport[1], bindings.viewport[2], bindings.viewport[3]);
}

std::string takeGLErrors() {
  std::string names;
  // A lost context can report errors forever; a bounded drain keeps the host from hanging.
  for (int i = 0; i < 32; ++i) {
    // Each call returns one recorded error and clears it, so it takes repeated calls to empty the
    // queue.
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    // Stays null for a code without a name below, which is then shown in hex: 0x0507 would print
    // as it is.
    const char* name = nullptr;
    switch (error) {
      case GL_INVALID_ENUM: name = "GL_INVALID_ENUM"; break;
      case GL_INVALID_VALUE: name = "GL_INVALID_VALUE"; break;
      case GL_INVALID_OPERATION: name = "GL_INVALID_OPERATION"; break;
      case GL_INVALID_FRAMEBUFFER_OPERATION: name = "GL_INVALID_FRAMEBUFFER_OPERATION"; break;
      case GL_OUT_OF_MEMORY: name = "GL_OUT_OF_MEMORY"; break;
      default: break;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", error);
    if (!names.empty()) names += ", ";
    names += name ? name : hex;
  }
  return names;
}

}  // namespace fxhost
