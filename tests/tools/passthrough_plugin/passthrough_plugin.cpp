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

#include "kit/ffgl_types.h"
#include "kit/gl/gl.h"

namespace {

using ffgl::Mixed;

const ffgl::PluginInfo kInfo = {2, 1, {'F', 'X', 'P', 'T'}, "Passthrough", ffgl::kTypeEffect};
const ffgl::ExtendedInfo kExtendedInfo = {
    1, 0, "Copies its input to its output unchanged.", "Test fixture of the Ruvo Fire host tools", 0, nullptr};

struct Parameter {
  const char* name;
  uint32_t type;
  float defaultValue;
};
const Parameter kParameters[] = {{"Opacity", ffgl::kParamStandard, 1.0f}, {"Show", ffgl::kParamOption, 0.0f}};
constexpr uint32_t kParameterCount = 2;
constexpr uint32_t kShow = 1;
const char* const kShowOptions[] = {"Image", "Alpha"};

ffgl::LogFn logCallback = nullptr;

void log(const std::string& message) {
  if (!logCallback) return;
  std::string copy = message;  // the callback takes a non-const char*
  logCallback(&copy[0]);
}

const char kVertexShader[] = R"(#version 410 core
void main() {
  // One triangle that covers the viewport, from the vertex index alone.
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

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

struct Instance {
  GLuint program = 0;
  GLuint vertexArray = 0;
  GLint inputLocation = -1, scaleLocation = -1, opacityLocation = -1, showAlphaLocation = -1;
  float values[kParameterCount] = {1.0f, 0.0f};
  double time = 0;
};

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

bool fault(const char* name) {
  const char* value = std::getenv("PASSTHROUGH_FAULT");
  return value && std::strcmp(value, name) == 0;
}

Instance* instantiate(const ffgl::Viewport* viewport) {
  if (!viewport || fault("refuse-instance") || !ruvo::gl::loadGLFunctions()) return nullptr;
  auto* instance = new (std::nothrow) Instance;
  if (!instance) return nullptr;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  instance->program = glCreateProgram();
  glAttachShader(instance->program, vs);
  glAttachShader(instance->program, fs);
  glLinkProgram(instance->program);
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

void deinstantiate(Instance* instance) {
  glDeleteVertexArrays(1, &instance->vertexArray);
  glDeleteProgram(instance->program);
  delete instance;
}

bool process(Instance* instance, const ffgl::ProcessOpenGLStruct* frame) {
  if (!frame || frame->numInputTextures < 1 || !frame->inputTextures || !frame->inputTextures[0]) return false;
  const ffgl::TextureInfo& input = *frame->inputTextures[0];
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return false;

  glUseProgram(instance->program);
  glUniform1i(instance->inputLocation, 0);
  glUniform2f(instance->scaleLocation, static_cast<float>(input.width) / static_cast<float>(viewport[2]),
              static_cast<float>(input.height) / static_cast<float>(viewport[3]));
  glUniform1f(instance->opacityLocation, instance->values[0]);
  glUniform1i(instance->showAlphaLocation, instance->values[kShow] >= 0.5f ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, input.handle);
  glBindVertexArray(instance->vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Back to the state the host handed over.
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);

  if (fault("leak-blend")) glEnable(GL_BLEND);
  if (fault("drop-scissor")) glDisable(GL_SCISSOR_TEST);
  return true;
}

Mixed success() { return ffgl::fromUInt(ffgl::kSuccess); }
Mixed failure() { return ffgl::fromUInt(ffgl::kFailure); }
Mixed answer(bool ok) { return ok ? success() : failure(); }

// Calls that name an instance.
Mixed instanceCall(uint32_t code, Mixed input, Instance* instance) {
  switch (code) {
    case ffgl::kProcessOpenGL:
      return answer(process(instance, static_cast<const ffgl::ProcessOpenGLStruct*>(input.PointerValue)));
    case ffgl::kDeinstantiateGL:
      deinstantiate(instance);
      return success();
    case ffgl::kSetParameter: {
      auto set = static_cast<const ffgl::SetParameterStruct*>(input.PointerValue);
      if (!set || set->index >= kParameterCount) return failure();
      instance->values[set->index] = ffgl::toFloat(set->value);
      return success();
    }
    case ffgl::kGetParameter:
      return input.UIntValue < kParameterCount ? ffgl::fromFloat(instance->values[input.UIntValue]) : failure();
    case ffgl::kGetInputStatus:
      return input.UIntValue == 0 ? ffgl::fromUInt(ffgl::kInputInUse) : failure();
    case ffgl::kSetTime:
      if (!input.PointerValue) return failure();
      instance->time = *static_cast<const double*>(input.PointerValue);
      return success();
    case ffgl::kConnect:
    case ffgl::kDisconnect:
      return success();
    case ffgl::kResize:
    case ffgl::kSetBeatInfo:
    case ffgl::kSetHostInfo:
      return answer(input.PointerValue != nullptr);
    case ffgl::kGetParameterDisplayName: {
      auto query = static_cast<ffgl::GetStringStruct*>(input.PointerValue);
      if (!query || !query->buffer || query->maxToWrite == 0 || query->index >= kParameterCount) return failure();
      const char* name = kParameters[query->index].name;
      std::memcpy(query->buffer, name, std::min<size_t>(std::strlen(name), query->maxToWrite));
      return success();
    }
    default:
      return failure();
  }
}

}  // namespace

FFGL_EXPORT Mixed FFGL_CALL plugMain(uint32_t code, Mixed input, void* instancePointer) {
  auto* instance = static_cast<Instance*>(instancePointer);
  const uint32_t index = input.UIntValue;
  switch (code) {
    case ffgl::kGetInfo:
      return ffgl::fromPointer(&kInfo);
    case ffgl::kGetExtendedInfo:
      return ffgl::fromPointer(&kExtendedInfo);
    case ffgl::kInitialise:
    case ffgl::kDeinitialise:
      return success();
    case ffgl::kGetNumParameters:
      return ffgl::fromUInt(kParameterCount);
    case ffgl::kGetParameterName:
      return ffgl::fromPointer(index < kParameterCount ? kParameters[index].name : nullptr);
    case ffgl::kGetParameterDefault:
      return index < kParameterCount ? ffgl::fromFloat(kParameters[index].defaultValue) : failure();
    case ffgl::kGetParameterType:
      return index < kParameterCount ? ffgl::fromUInt(kParameters[index].type) : failure();
    case ffgl::kGetRange: {
      auto range = static_cast<ffgl::GetRangeStruct*>(input.PointerValue);
      if (!range || range->index >= kParameterCount) return failure();
      range->min = 0;
      range->max = 1.0f;  // opacity 0..1; the option's two indices 0..1
      return success();
    }
    case ffgl::kGetNumElements:
      return index == kShow ? ffgl::fromUInt(2) : ffgl::fromUInt(0);
    case ffgl::kGetElementName: {
      auto query = static_cast<const ffgl::ElementQuery*>(input.PointerValue);
      bool known = query && query->index == kShow && query->element < 2;
      return ffgl::fromPointer(known ? kShowOptions[query->element] : nullptr);
    }
    case ffgl::kGetPluginCaps:
      switch (index) {
        case ffgl::kCapSetTime:
        case ffgl::kCapMinInputFrames:
        case ffgl::kCapMaxInputFrames:
          return ffgl::fromUInt(1);
        default:
          return ffgl::fromUInt(ffgl::kFalse);
      }
    case ffgl::kInstantiateGL: {
      Instance* created = instantiate(static_cast<const ffgl::Viewport*>(input.PointerValue));
      return created ? ffgl::fromPointer(created) : failure();
    }
    default:
      return instance ? instanceCall(code, input, instance) : failure();
  }
}

FFGL_EXPORT void FFGL_CALL SetLogCallback(ffgl::LogFn callback) { logCallback = callback; }
