// A pass-through FFGL effect: draws its input unchanged (times an opacity), or its alpha as grey.
// Small enough to trust, so that when a render through it differs from its input, the host is
// at fault. The environment variable PASSTHROUGH_FAULT makes it misbehave on purpose, so the
// host's tests can watch their error paths end to end: "leak-blend" leaves blending on after
// each frame, "drop-scissor" turns off a scissor test the host left on, "refuse-instance" makes
// instantiation fail.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ffgl_kit/ffgl_types.h"
#include "gl_kit/gl.h"

namespace {

using ffgl_kit::Mixed;

// plugMain hands the host a bare pointer to this record and the next, so both need static storage.
// The four-character id fills its field with no terminator, so a reader must take it by length.
const ffgl_kit::PluginInfo kInfo = {2, 1, {'F', 'X', 'P', 'T'}, "Passthrough", ffgl_kit::kTypeEffect};
const ffgl_kit::ExtendedInfo kExtendedInfo = {
    1, 0, "Copies its input to its output unchanged.", "Test fixture of the Ruvo Fire host tools", 0, nullptr};

struct Parameter {
  const char* name;
  uint32_t type;
  float defaultValue;
};
// A parameter's position here is the index the host uses in its calls. kParameterCount, kShow and
// the initial Instance::values must follow a change in this table, since nothing ties them
// together.
const Parameter kParameters[] = {{"Opacity", ffgl_kit::kParamStandard, 1.0f}, {"Show", ffgl_kit::kParamOption, 0.0f}};
constexpr uint32_t kParameterCount = 2;
constexpr uint32_t kShow = 1;
const char* const kShowOptions[] = {"Image", "Alpha"};

// One callback for the whole library, shared by its instances; while it is null, messages are
// dropped.
ffgl_kit::LogFn logCallback = nullptr;

void log(const std::string& message) {
  if (!logCallback) return;
  std::string copy = message;  // the callback takes a non-const char*
  logCallback(&copy[0]);
}

// Indices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), hence positions (-1,-1), (3,-1) and
// (-1,3). That triangle contains the whole -1..1 square, so no vertex buffer is needed.
const char kVertexShader[] = R"(#version 410 core
void main() {
  // One triangle that covers the viewport, from the vertex index alone.
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fragment centres lie at half pixels, so at equal sizes 0.5 * 1 truncates to texel 0. With 64
// texels on 32 pixels the factor is 2, and pixel centres 0.5 and 31.5 read texels 1 and 63.
// Opacity scales all four channels, alpha included, which is how premultiplied colour fades.
const char kFragmentShader[] = R"(#version 410 core
uniform sampler2D inputTexture;
uniform vec2 contentPerPixel;  // input content size over output size
uniform float opacity;
uniform int showAlpha;
out vec4 colour;
void main() {
  // texelFetch reads exact texels: no filtering, nothing of the padding beyond the content.
  vec4 c = texelFetch(inputTexture, ivec2(gl_FragCoord.xy * contentPerPixel), 0);
  colour = (showAlpha == 1 ? vec4(c.aaa, 1.0) : c) * opacity;
}
)";

// State of one running effect. The host holds it as an opaque pointer from kInstantiateGL until
// kDeinstantiateGL frees it.
struct Instance {
  GLuint program = 0;
  GLuint vertexArray = 0;
  // OpenGL ignores a uniform set at location -1, so a uniform missing from the program would have
  // no effect and raise no error.
  GLint inputLocation = -1, scaleLocation = -1, opacityLocation = -1, showAlphaLocation = -1;
  float values[kParameterCount] = {1.0f, 0.0f};
  double time = 0;
};

// Returns the shader even when it fails to compile, after logging the reason; the link in
// instantiate then fails and does the cleaning up.
GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text - 1, nullptr, text);
    log(std::string("shader does not compile: ") + text);
  }
  return shader;
}

// Reads the environment on every call, so a test can switch a fault on or off between frames. The
// whole value must match, so one fault at most is active.
bool fault(const char* name) {
  const char* value = std::getenv("PASSTHROUGH_FAULT");
  return value && std::strcmp(value, name) == 0;
}

// Needs the host's GL context to be current. Every refusal comes back as nullptr, which plugMain
// turns into the failure code.
Instance* instantiate(const ffgl_kit::Viewport* viewport) {
  if (!viewport || fault("refuse-instance") || !gl_kit::loadGLFunctions()) return nullptr;
  // The nothrow form turns a failed allocation into a null result instead of an exception that
  // would pass through plugMain into the host.
  auto* instance = new (std::nothrow) Instance;
  if (!instance) return nullptr;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  instance->program = glCreateProgram();
  glAttachShader(instance->program, vs);
  glAttachShader(instance->program, fs);
  glLinkProgram(instance->program);
  // Attached shaders are only marked for deletion here; GL frees them together with the program,
  // on the failure path too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(instance->program, GL_LINK_STATUS, &linked);
  if (!linked) {
    log("program does not link");
    glDeleteProgram(instance->program);
    delete instance;
    return nullptr;
  }
  instance->inputLocation = glGetUniformLocation(instance->program, "inputTexture");
  instance->scaleLocation = glGetUniformLocation(instance->program, "contentPerPixel");
  instance->opacityLocation = glGetUniformLocation(instance->program, "opacity");
  instance->showAlphaLocation = glGetUniformLocation(instance->program, "showAlpha");
  glGenVertexArrays(1, &instance->vertexArray);  // core profile draws need one, even empty
  return instance;
}

// Needs the same GL context as instantiate. The host's pointer dangles afterwards and must not be
// passed in again.
void deinstantiate(Instance* instance) {
  glDeleteVertexArrays(1, &instance->vertexArray);
  glDeleteProgram(instance->program);
  delete instance;
}

bool process(Instance* instance, const ffgl_kit::ProcessOpenGLStruct* frame) {
  // Refusals happen before any GL state is changed, so a rejected frame leaves the host's bindings
  // as they were.
  if (!frame || frame->numInputTextures < 1 || !frame->inputTextures || !frame->inputTextures[0]) return false;
  const ffgl_kit::TextureInfo& input = *frame->inputTextures[0];
  GLint viewport[4] = {};
  // The output size comes from the viewport the host has set, not from a stored size, which is why
  // kResize has nothing to update. The check below also keeps the scale from dividing by zero.
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return false;

  glUseProgram(instance->program);
  glUniform1i(instance->inputLocation, 0);
  // Uses the content size, not the hardware size: 64 content texels in a 128-wide texture drawn to
  // 64 pixels give 1, so the padding is never reached.
  glUniform2f(instance->scaleLocation, static_cast<float>(input.width) / static_cast<float>(viewport[2]),
              static_cast<float>(input.height) / static_cast<float>(viewport[3]));
  glUniform1f(instance->opacityLocation, instance->values[0]);
  // The option arrives as a float, so it is split at the middle: 0.49 still shows the image, 0.5
  // shows alpha.
  glUniform1i(instance->showAlphaLocation, instance->values[kShow] >= 0.5f ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, input.handle);
  glBindVertexArray(instance->vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Back to the state the host handed over.
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);

  // Faults come after the draw and the unbinding, so the picture stays right and only the state
  // left behind is wrong.
  if (fault("leak-blend")) glEnable(GL_BLEND);
  if (fault("drop-scissor")) glDisable(GL_SCISSOR_TEST);
  return true;
}

Mixed success() { return ffgl_kit::fromUInt(ffgl_kit::kSuccess); }
Mixed failure() { return ffgl_kit::fromUInt(ffgl_kit::kFailure); }
Mixed answer(bool ok) { return ok ? success() : failure(); }

// Calls that name an instance.
Mixed instanceCall(uint32_t code, Mixed input, Instance* instance) {
  // plugMain lets only a non-null instance through, so the cases use it unchecked.
  switch (code) {
    case ffgl_kit::kProcessOpenGL:
      return answer(process(instance, static_cast<const ffgl_kit::ProcessOpenGLStruct*>(input.PointerValue)));
    case ffgl_kit::kDeinstantiateGL:
      deinstantiate(instance);
      return success();
    case ffgl_kit::kSetParameter: {
      auto set = static_cast<const ffgl_kit::SetParameterStruct*>(input.PointerValue);
      if (!set || set->index >= kParameterCount) return failure();
      // Stored as sent, without clamping to the range that kGetRange reports.
      instance->values[set->index] = ffgl_kit::toFloat(set->value);
      return success();
    }
    case ffgl_kit::kGetParameter:
      return input.UIntValue < kParameterCount ? ffgl_kit::fromFloat(instance->values[input.UIntValue]) : failure();
    case ffgl_kit::kGetInputStatus:
      return input.UIntValue == 0 ? ffgl_kit::fromUInt(ffgl_kit::kInputInUse) : failure();
    case ffgl_kit::kSetTime:
      if (!input.PointerValue) return failure();
      instance->time = *static_cast<const double*>(input.PointerValue);
      return success();
    case ffgl_kit::kConnect:
    case ffgl_kit::kDisconnect:
      return success();
    case ffgl_kit::kResize:
    case ffgl_kit::kSetBeatInfo:
    case ffgl_kit::kSetHostInfo:
      // Accepted when a payload is present, but its content is not read.
      return answer(input.PointerValue != nullptr);
    case ffgl_kit::kGetParameterDisplayName: {
      auto query = static_cast<ffgl_kit::GetStringStruct*>(input.PointerValue);
      if (!query || !query->buffer || query->maxToWrite == 0 || query->index >= kParameterCount) return failure();
      const char* name = kParameters[query->index].name;
      // Writes no terminator and cuts at maxToWrite: "Opacity" into 4 bytes leaves "Opac". The
      // caller must bound or pre-zero its buffer.
      std::memcpy(query->buffer, name, std::min<size_t>(std::strlen(name), query->maxToWrite));
      return success();
    }
    default:
      return failure();
  }
}

}  // namespace

// Answers the calls that need no instance itself and passes the rest to instanceCall. The index is
// meaningful only for codes whose input is a number; the others read PointerValue instead.
FFGL_EXPORT Mixed FFGL_CALL plugMain(uint32_t code, Mixed input, void* instancePointer) {
  auto* instance = static_cast<Instance*>(instancePointer);
  const uint32_t index = input.UIntValue;
  switch (code) {
    case ffgl_kit::kGetInfo:
      return ffgl_kit::fromPointer(&kInfo);
    case ffgl_kit::kGetExtendedInfo:
      return ffgl_kit::fromPointer(&kExtendedInfo);
    case ffgl_kit::kInitialise:
    case ffgl_kit::kDeinitialise:
      return success();
    case ffgl_kit::kGetNumParameters:
      return ffgl_kit::fromUInt(kParameterCount);
    case ffgl_kit::kGetParameterName:
      // An unknown index yields a null pointer here, because the caller would take a failure code
      // for an address.
      return ffgl_kit::fromPointer(index < kParameterCount ? kParameters[index].name : nullptr);
    case ffgl_kit::kGetParameterDefault:
      return index < kParameterCount ? ffgl_kit::fromFloat(kParameters[index].defaultValue) : failure();
    case ffgl_kit::kGetParameterType:
      return index < kParameterCount ? ffgl_kit::fromUInt(kParameters[index].type) : failure();
    case ffgl_kit::kGetRange: {
      auto range = static_cast<ffgl_kit::GetRangeStruct*>(input.PointerValue);
      if (!range || range->index >= kParameterCount) return failure();
      range->min = 0;
      range->max = 1.0f;  // opacity 0..1; the option's two indices 0..1
      return success();
    }
    case ffgl_kit::kGetNumElements:
      // Only the option has elements; the count must match kShowOptions.
      return index == kShow ? ffgl_kit::fromUInt(2) : ffgl_kit::fromUInt(0);
    case ffgl_kit::kGetElementName: {
      auto query = static_cast<const ffgl_kit::ElementQuery*>(input.PointerValue);
      bool known = query && query->index == kShow && query->element < 2;
      return ffgl_kit::fromPointer(known ? kShowOptions[query->element] : nullptr);
    }
    case ffgl_kit::kGetPluginCaps:
      switch (index) {
        case ffgl_kit::kCapSetTime:
        case ffgl_kit::kCapMinInputFrames:
        case ffgl_kit::kCapMaxInputFrames:
          // For kCapSetTime the 1 means yes; for the other two it is a count, exactly one input.
          return ffgl_kit::fromUInt(1);
        default:
          return ffgl_kit::fromUInt(ffgl_kit::kFalse);
      }
    case ffgl_kit::kInstantiateGL: {
      Instance* created = instantiate(static_cast<const ffgl_kit::Viewport*>(input.PointerValue));
      return created ? ffgl_kit::fromPointer(created) : failure();
    }
    default:
      // Without an instance, unknown codes and instance calls alike end in failure.
      return instance ? instanceCall(code, input, instance) : failure();
  }
}

FFGL_EXPORT void FFGL_CALL SetLogCallback(ffgl_kit::LogFn callback) { logCallback = callback; }
