/*
 * Turns typed host operations into calls of the plugin's single entry point and its untyped
 * answers back into C++ values. The entry point is reached through call(), which looks at GL
 * errors and state before and after it and hands findings to record(). succeeded() adds the
 * current instance and compares the answer with the success code. instantiate() has to come before
 * the operations that need an instance, and deinstantiate() ends it; parameters() works without
 * one but then learns less.
 */
#include "tools/fxhost/plugin_host.h"

#include <cstring>

#include "gl_kit/gl.h"
#include "tools/fxhost/state_contract.h"

namespace fxhost {
namespace {

// Pointer answers: null and the failure code (0xFFFFFFFF in the low bytes) both mean "none".
const void* pointerAnswer(ffgl_kit::Mixed m) {
  // Compared at full pointer width, so on a 64-bit system an address that merely has the same low
  // half is not taken for a failure.
  auto bits = reinterpret_cast<uintptr_t>(m.PointerValue);
  return bits == 0 || bits == ffgl_kit::kFailure ? nullptr : m.PointerValue;
}

const char* textAnswer(ffgl_kit::Mixed m) { return static_cast<const char*>(pointerAnswer(m)); }

// Fixed-size character fields are terminated only when shorter than the field.
std::string fixedText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

// Makes one error of each line in the text, each with the moment and the call in front, as in
// "after resize: ...". Empty text records nothing, and a newline at the end adds no empty error.
void PluginHost::record(const char* when, const char* what, const std::string& lines) {
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    errors_.push_back(std::string(when) + " " + what + ": " + lines.substr(start, end - start));
    start = end + 1;
  }
}

// Holds the current state against the contract and the given bindings, reports what differs and
// puts it back.
void PluginHost::checkAndRepair(const char* when, const char* what, const HostBindings& host) {
  std::string broken = checkStateContract(host);
  if (broken.empty()) return;
  record(when, what, broken);
  // Repaired, the next call is checked on its own merits instead of inheriting this report.
  restoreDefaultState();
  // The host's bindings go in last, so they are what the next call finds, whatever the reset to
  // defaults did before.
  restoreHostBindings(host);
}

ffgl_kit::Mixed PluginHost::call(uint32_t code, ffgl_kit::Mixed input, void* instance, const char* what) {
  // Without a context there is no state to check: global queries may come before one exists.
  const bool checking = checking_ && gl_kit::glFunctionsLoaded();
  HostBindings host;
  if (checking) {
    // Errors already pending are taken out here, under "before"; left in place, they would be
    // reported as the plugin's own after the call.
    std::string glErrors = takeGLErrors();
    if (!glErrors.empty()) record("before", what, "GL error " + glErrors);
    // Taken before the plugin runs: the check after the call compares with these same bindings to
    // see what the plugin left changed.
    host = captureHostBindings();
    checkAndRepair("before", what, host);
  }
  ffgl_kit::Mixed result = plugMain_(code, input, instance);
  if (checking) {
    std::string glErrors = takeGLErrors();
    if (!glErrors.empty()) record("after", what, "GL error " + glErrors);
    checkAndRepair("after", what, host);
  }
  return result;
}

// Passes the current instance, which is null until instantiate() has succeeded. Queries that
// belong to the whole plugin use call() with a null instance instead.
bool PluginHost::succeeded(uint32_t code, ffgl_kit::Mixed input, const char* what) {
  return call(code, input, instance_, what).UIntValue == ffgl_kit::kSuccess;
}

bool PluginHost::initialise() {
  return call(ffgl_kit::kInitialise, ffgl_kit::fromUInt(0), nullptr, "initialise").UIntValue == ffgl_kit::kSuccess;
}

void PluginHost::deinitialise() { call(ffgl_kit::kDeinitialise, ffgl_kit::fromUInt(0), nullptr, "de-initialise"); }

bool PluginHost::identity(PluginIdentity* out) {
  auto info = static_cast<const ffgl_kit::PluginInfo*>(
      pointerAnswer(call(ffgl_kit::kGetInfo, ffgl_kit::fromUInt(0), nullptr, "plugin information")));
  // Only the basic information is required. Without the extended one, the version and the texts
  // keep what the caller's structure held, and the answer is still true.
  if (!info) return false;
  out->id = fixedText(info->uniqueId, sizeof info->uniqueId);
  out->name = fixedText(info->name, sizeof info->name);
  out->type = info->type;
  out->apiMajor = info->apiMajor;
  out->apiMinor = info->apiMinor;
  auto extended = static_cast<const ffgl_kit::ExtendedInfo*>(
      pointerAnswer(call(ffgl_kit::kGetExtendedInfo, ffgl_kit::fromUInt(0), nullptr, "extended information")));
  if (extended) {
    out->versionMajor = extended->versionMajor;
    out->versionMinor = extended->versionMinor;
    out->description = extended->description ? extended->description : "";
    out->about = extended->about ? extended->about : "";
  }
  return true;
}

uint32_t PluginHost::capability(uint32_t code) {
  return call(ffgl_kit::kGetPluginCaps, ffgl_kit::fromUInt(code), nullptr, "plugin capability").UIntValue;
}

std::vector<ParameterInfo> PluginHost::parameters() {
  std::vector<ParameterInfo> list;
  uint32_t count = call(ffgl_kit::kGetNumParameters, ffgl_kit::fromUInt(0), nullptr, "number of parameters").UIntValue;
  // The failure code is also a number, 0xFFFFFFFF; taken as a count it would start a loop of over
  // four billion queries.
  if (count == ffgl_kit::kFailure) return list;
  for (uint32_t i = 0; i < count; ++i) {
    ParameterInfo p;
    p.index = i;
    const ffgl_kit::Mixed index = ffgl_kit::fromUInt(i);
    const char* name = textAnswer(call(ffgl_kit::kGetParameterName, index, nullptr, "parameter name"));
    p.name = name ? name : "";

    // The plugin copies at most maxToWrite bytes and adds no terminator, so the zeroed buffer's
    // last byte stays free to end the string.
    char buffer[256] = {};
    ffgl_kit::GetStringStruct query{i, buffer, sizeof buffer - 1};
    // Display names are asked of an instance. Without one, or when the plugin refuses or answers
    // an empty text, the plain name stands in.
    bool hasDisplayName = instance_ && call(ffgl_kit::kGetParameterDisplayName, ffgl_kit::fromPointer(&query), instance_,
                                            "parameter display name").UIntValue == ffgl_kit::kSuccess;
    p.displayName = hasDisplayName && buffer[0] ? buffer : p.name;

    // This function is called directly rather than through call(), so no state check surrounds it.
    const char* description = describe_ ? describe_(i) : nullptr;
    p.description = description ? description : "";
    p.type = call(ffgl_kit::kGetParameterType, index, nullptr, "parameter type").UIntValue;
    p.defaultValue = ffgl_kit::toFloat(call(ffgl_kit::kGetParameterDefault, index, nullptr, "parameter default"));
    // Copied only on success; a plugin that does not answer leaves ParameterInfo's own range of 0
    // to 1.
    ffgl_kit::GetRangeStruct range{i, 0.0f, 1.0f};
    if (call(ffgl_kit::kGetRange, ffgl_kit::fromPointer(&range), nullptr, "parameter range").UIntValue == ffgl_kit::kSuccess) {
      p.minimum = range.min;
      p.maximum = range.max;
    }
    if (p.type == ffgl_kit::kParamOption) {
      uint32_t elements = call(ffgl_kit::kGetNumElements, index, instance_, "number of parameter elements").UIntValue;
      // A failed count means no options, not 0xFFFFFFFF of them.
      if (elements == ffgl_kit::kFailure) elements = 0;
      for (uint32_t e = 0; e < elements; ++e) {
        ffgl_kit::ElementQuery element{i, e};
        const char* text = textAnswer(
            call(ffgl_kit::kGetElementName, ffgl_kit::fromPointer(&element), instance_, "parameter element name"));
        // An element without a name still takes its place as an empty text, so that an option's
        // position in the list stays equal to its element number.
        p.options.push_back(text ? text : "");
      }
    }
    list.push_back(std::move(p));
  }
  return list;
}

bool PluginHost::instantiate(uint32_t width, uint32_t height) {
  // A second instance is refused, since storing it would lose the pointer needed to end the first.
  if (instance_) return false;
  ffgl_kit::Viewport viewport{0, 0, width, height};
  // A failure answer becomes null here, so instance_ holds either a usable pointer or nothing, and
  // instantiate() may be tried again.
  instance_ = const_cast<void*>(
      pointerAnswer(call(ffgl_kit::kInstantiateGL, ffgl_kit::fromPointer(&viewport), nullptr, "instantiate")));
  return instance_ != nullptr;
}

bool PluginHost::deinstantiate() {
  if (!instance_) return false;
  bool ok = succeeded(ffgl_kit::kDeinstantiateGL, ffgl_kit::fromUInt(0), "de-instantiate");
  // Forgotten even when the plugin reports failure: the pointer is not used again, and a new
  // instance may be made.
  instance_ = nullptr;
  return ok;
}

bool PluginHost::connect() { return succeeded(ffgl_kit::kConnect, ffgl_kit::fromUInt(0), "connect"); }

bool PluginHost::disconnect() { return succeeded(ffgl_kit::kDisconnect, ffgl_kit::fromUInt(0), "disconnect"); }

bool PluginHost::setTime(double seconds) {
  // The plugin gets the address of a local value, which is valid only until the call returns. The
  // same holds for the structures passed by the setters below.
  return succeeded(ffgl_kit::kSetTime, ffgl_kit::fromPointer(&seconds), "set time");
}

bool PluginHost::setBeat(float bpm, float barPhase) {
  ffgl_kit::BeatInfo beat{bpm, barPhase};
  return succeeded(ffgl_kit::kSetBeatInfo, ffgl_kit::fromPointer(&beat), "beat information");
}

bool PluginHost::setHostInfo(const char* name, const char* version) {
  ffgl_kit::HostInfo info{name, version};
  return succeeded(ffgl_kit::kSetHostInfo, ffgl_kit::fromPointer(&info), "host information");
}

bool PluginHost::resize(uint32_t width, uint32_t height) {
  ffgl_kit::Viewport viewport{0, 0, width, height};
  return succeeded(ffgl_kit::kResize, ffgl_kit::fromPointer(&viewport), "resize");
}

bool PluginHost::setParameter(uint32_t index, float value) {
  ffgl_kit::SetParameterStruct set{index, ffgl_kit::fromFloat(value)};
  return succeeded(ffgl_kit::kSetParameter, ffgl_kit::fromPointer(&set), "set parameter");
}

float PluginHost::parameter(uint32_t index) {
  return ffgl_kit::toFloat(call(ffgl_kit::kGetParameter, ffgl_kit::fromUInt(index), instance_, "get parameter"));
}

std::string PluginHost::parameterDisplay(uint32_t index) {
  const char* text = textAnswer(call(ffgl_kit::kGetParameterDisplay, ffgl_kit::fromUInt(index), instance_, "parameter display"));
  return text ? text : "";
}

bool PluginHost::processFrame(uint32_t texture, uint32_t w, uint32_t h, uint32_t hw, uint32_t hh,
                              uint32_t hostFbo, uint32_t vw, uint32_t vh) {
  ffgl_kit::TextureInfo input{w, h, hw, hh, texture};
  ffgl_kit::TextureInfo* inputs[1] = {&input};
  // A source plugin gets no input; the host signals that with texture 0.
  ffgl_kit::ProcessOpenGLStruct process{texture ? 1u : 0u, texture ? inputs : nullptr, hostFbo};
  // Bound before call() captures the bindings, so the capture describes the target of this frame.
  // GL_FRAMEBUFFER sets the draw and the read binding together.
  glBindFramebuffer(GL_FRAMEBUFFER, hostFbo);
  glViewport(0, 0, static_cast<GLsizei>(vw), static_cast<GLsizei>(vh));
  // Set after the framebuffer and viewport and right before the call, so that nothing of the
  // host's own comes between them and the plugin.
  leftovers_.set(static_cast<int>(vw), static_cast<int>(vh));
  bool ok = succeeded(ffgl_kit::kProcessOpenGL, ffgl_kit::fromPointer(&process), "process frame");
  // Has to be asked before takeBack(), which would remove what is compared. It also runs when
  // checkCalls() is off, as only the checks inside call() obey that switch.
  const std::string changed = leftovers_.check();
  if (!changed.empty()) record("after", "process frame", changed);
  leftovers_.takeBack();
  // The host's own work after the frame (read-back, uploads) starts from the default framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

}  // namespace fxhost
