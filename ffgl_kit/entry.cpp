// The library's exported functions: FFGL's two, and one of ours for tools. Each request is
// decoded here and forwarded; nothing a caller passes in may crash it or let an exception escape.
#include <cstring>
#include <memory>

#include "ffgl_kit/ffgl_types.h"
#include "ffgl_kit/instance_registry.h"
#include "ffgl_kit/plugin_info.h"
#include "gl_kit/diagnostics.h"
#include "gl_kit/gl.h"

namespace ffgl_kit {
namespace {

// Answers the queries that need no instance and supplies the defaults for new ones. It never gets
// InitGL and is not in the registry. kDeinitialise destroys it, and the next call of prototype()
// builds another.
std::unique_ptr<CFFGLPlugin> prototypeInstance;
// Holds plain addresses without owning them: instantiate releases ownership to the host, and
// deinstantiate takes it back to delete the object.
InstanceRegistry instances;
LogFn hostLog = nullptr;  // kept for the host's sake; diagnostics go elsewhere

const Mixed kFail = fromUInt(kFailure);
const Mixed kOk = fromUInt(kSuccess);

// Gives null when there is no factory or the factory fails. An object the factory left behind
// despite failing is deleted here; deleting null does nothing.
std::unique_ptr<CFFGLPlugin> createPlugin() {
  PluginFactory factory = GetPluginFactory();
  if (!factory) return nullptr;
  CFFGLPlugin* created = nullptr;
  if (factory(&created) != kSuccess) {
    delete created;
    return nullptr;
  }
  return std::unique_ptr<CFFGLPlugin>(created);
}

// The parameter catalogue for queries that name no instance, created on first need.
CFFGLPlugin* prototype() {
  if (!prototypeInstance) prototypeInstance = createPlugin();
  return prototypeInstance.get();
}

// Loaded once a load succeeds. A failed load (most often: the host instantiated before making its
// context current) is tried again at the next instantiation, and reported once per cause.
bool entryPointsReady() {
  static const char* lastReported = nullptr;
  if (gl_kit::glFunctionsLoaded()) return true;
  const char* missing = nullptr;
  if (gl_kit::loadGLFunctions(&missing)) return true;
  // The comparison and the message below both need a text, even when the loader names no function.
  if (!missing) missing = "(unknown)";
  // Compares the text with the latest report only, so failures on A, A, B give two reports.
  if (!lastReported || std::strcmp(lastReported, missing) != 0)
    gl_kit::Report(std::string("Ruvo instantiation refused: OpenGL functions not loaded: ") + missing);
  lastReported = missing;
  return false;
}

// Builds an instance, sets its defaults, starts its GL side and hands it to the host. Until
// release() the unique_ptr owns it, so each early return destroys it.
Mixed instantiate(const Viewport* viewport) {
  if (!GetPluginInfo() || !viewport || !prototype()) return kFail;
  std::unique_ptr<CFFGLPlugin> instance = createPlugin();
  // The loop below pairs the parameters of both objects by index and dereferences them without a
  // null test, so the counts have to agree.
  if (!instance || instance->GetNumParams() != prototype()->GetNumParams()) return kFail;
  for (uint32_t i = 0; i < prototype()->GetNumParams(); ++i)
    instance->GetParam(i)->SetValue(prototype()->GetParam(i)->GetDefault());
  // Has to come before InitGL, which may call GL functions as soon as it starts.
  if (!entryPointsReady()) return kFail;
  if (instance->InitGL(*viewport) != kSuccess) return kFail;
  instance->Resize(*viewport);
  // Registering comes before release(): if the list fails to grow and throws, the unique_ptr still
  // destroys the instance.
  instances.Add(instance.get());
  return fromPointer(instance.release());
}

// Winds the instance down in order: disconnect, free the GL side, forget the address, delete.
// Forgetting comes before deleting, so a repeated request with the same pointer finds nothing and
// fails.
Mixed deinstantiate(CFFGLPlugin* instance) {
  if (instance->IsConnected()) instance->Disconnect();
  instance->DeInitGL();
  instances.Remove(instance);
  delete instance;
  return kOk;
}

Mixed processFrame(CFFGLPlugin* instance, const ProcessOpenGLStruct* frame) {
  if (!frame) return kFail;
  // Connects on the first frame if the host sent no kConnect, and again on a frame that follows a
  // kDisconnect.
  if (!instance->IsConnected()) instance->Connect();
  return fromUInt(instance->ProcessOpenGL(*frame));
}

// Copies at most maxToWrite bytes of `text`, without a terminator.
Mixed copyText(const GetStringStruct* query, const std::string& text) {
  if (!query || !query->buffer || query->maxToWrite == 0) return kFail;
  // The host learns no length: 20 characters into room for 16 leave the first 16, and a shorter
  // text leaves the rest of the buffer as it was.
  std::memcpy(query->buffer, text.data(), std::min<size_t>(text.size(), query->maxToWrite));
  return kOk;
}

// Reads the index from the host's struct and writes the limits back into it. A bad index needs no
// test of its own, because dynamic_cast of null gives null and both branches are skipped.
Mixed parameterRange(CFFGLPlugin* plugin, GetRangeStruct* range) {
  if (!range) return kFail;
  const ffgl_kit::Param* param = plugin->GetParam(range->index);
  if (auto* slider = dynamic_cast<const ffgl_kit::ParamRange*>(param)) {
    range->min = slider->GetRange().min;
    range->max = slider->GetRange().max;
    return kOk;
  }
  if (auto* option = dynamic_cast<const ffgl_kit::ParamOption*>(param)) {
    range->min = 0.0f;
    // An option's value is its index, so five options range from 0 to 4.
    range->max = static_cast<float>(option->GetOptions().size() - 1);
    return kOk;
  }
  return kFail;
}

Mixed parameterQuery(uint32_t code, Mixed input, CFFGLPlugin* plugin) {
  const uint32_t index = input.UIntValue;
  // Useful only for codes whose input is a plain index. Where the input is a pointer, these bits
  // are part of an address, and the case reads the index from the struct instead.
  const ffgl_kit::Param* param = plugin->GetParam(index);
  switch (code) {
    case kGetNumParameters:
      return fromUInt(plugin->GetNumParams());
    case kGetParameterName:
      // Pointer answers report a bad index as null; the bits of kFail would look like a real
      // address.
      return fromPointer(param ? param->GetName().c_str() : nullptr);
    case kGetParameterDefault:
      // Read as a float, the bits of kFail are a NaN, so they can't be confused with a finite
      // default.
      return param ? fromFloat(param->GetDefault()) : kFail;
    case kGetParameterType:
      return param ? fromUInt(param->GetType()) : kFail;
    case kGetNumElements:
      return fromUInt(plugin->GetNumElements(index));
    case kGetParameterUsage:
      return param ? fromUInt(kParamUsageStandard) : kFail;
    case kGetParameterVisibility:
      return param ? fromUInt(kTrue) : kFail;
    case kGetNumSeparators:
    case kGetNumFileExtensions:
      return param ? fromUInt(0) : kFail;
    case kGetElementName: {
      auto* query = static_cast<const ElementQuery*>(input.PointerValue);
      return fromPointer(query ? plugin->GetElementName(query->index, query->element) : nullptr);
    }
    case kGetElementValue: {
      // Option elements carry their index as their value.
      auto* query = static_cast<const ElementQuery*>(input.PointerValue);
      if (!query || query->element >= plugin->GetNumElements(query->index)) return kFail;
      return fromFloat(static_cast<float>(query->element));
    }
    case kGetRange:
      return parameterRange(plugin, static_cast<GetRangeStruct*>(input.PointerValue));
    case kGetParameterGroup: {
      auto* query = static_cast<const GetStringStruct*>(input.PointerValue);
      if (!query || !plugin->GetParam(query->index)) return kFail;
      return copyText(query, "");  // no parameter is grouped
    }
    default:
      return kFail;
  }
}

// Expects an instance that dispatch has found in the registry, so no case tests it for null. A new
// case also needs its code in isInstanceRequest, or it is never reached.
Mixed instanceRequest(uint32_t code, Mixed input, CFFGLPlugin* instance) {
  switch (code) {
    case kGetParameterDisplay:
      return fromPointer(instance->GetParameterDisplay(input.UIntValue));
    case kSetParameter: {
      auto* set = static_cast<const SetParameterStruct*>(input.PointerValue);
      // A null struct and a bad index both end as a null param and share one failure.
      ffgl_kit::Param* param = set ? instance->GetParam(set->index) : nullptr;
      if (!param) return kFail;
      param->SetValue(toFloat(set->value));
      return kOk;
    }
    case kGetParameter: {
      const ffgl_kit::Param* param = instance->GetParam(input.UIntValue);
      return param ? fromFloat(param->GetValue()) : kFail;
    }
    case kGetInputStatus:
      return fromUInt(instance->GetInputStatus(input.UIntValue));
    case kProcessOpenGL:
      return processFrame(instance, static_cast<const ProcessOpenGLStruct*>(input.PointerValue));
    case kDeinstantiateGL:
      // The instance is gone after this call, so nothing may use it afterwards.
      return deinstantiate(instance);
    case kSetTime: {
      auto* seconds = static_cast<const double*>(input.PointerValue);
      if (!seconds) return kFail;
      instance->SetTime(*seconds);
      return kOk;
    }
    case kConnect:
      instance->Connect();
      return kOk;
    case kDisconnect:
      instance->Disconnect();
      return kOk;
    case kResize: {
      auto* viewport = static_cast<const Viewport*>(input.PointerValue);
      if (!viewport) return kFail;
      instance->Resize(*viewport);
      return kOk;
    }
    case kSetBeatInfo: {
      auto* beat = static_cast<const BeatInfo*>(input.PointerValue);
      if (!beat) return kFail;
      instance->SetBeatInfo(beat->bpm, beat->barPhase);
      return kOk;
    }
    case kSetHostInfo: {
      auto* host = static_cast<const HostInfo*>(input.PointerValue);
      if (!host) return kFail;
      instance->SetHostInfo(host->name, host->version);
      return kOk;
    }
    case kSetSampleRate:
      instance->SetSampleRate(input.UIntValue);
      return kOk;
    case kEnablePluginCap:
      // Succeeds only for an answer of exactly 1; a capability that answers with a count such as 2
      // is refused.
      return instance->GetCapability(input.UIntValue) == kTrue ? kOk : kFail;
    case kGetParameterDisplayName: {
      auto* query = static_cast<const GetStringStruct*>(input.PointerValue);
      const ffgl_kit::Param* param = query ? instance->GetParam(query->index) : nullptr;
      return param ? copyText(query, param->GetDisplayName()) : kFail;
    }
    case kGetParameterEvents: {
      // Parameters never change on their own, so no event is ever pending.
      auto* events = static_cast<GetParamEventsStruct*>(input.PointerValue);
      if (!events) return kFail;
      events->numEvents = 0;
      return kOk;
    }
    default:
      return kFail;
  }
}

// Has to list the same codes as the cases of instanceRequest. A code left out here is answered
// without an instance by the second half of dispatch.
bool isInstanceRequest(uint32_t code) {
  switch (code) {
    case kGetParameterDisplay:
    case kSetParameter:
    case kGetParameter:
    case kGetInputStatus:
    case kProcessOpenGL:
    case kDeinstantiateGL:
    case kSetTime:
    case kConnect:
    case kDisconnect:
    case kResize:
    case kSetBeatInfo:
    case kSetHostInfo:
    case kSetSampleRate:
    case kEnablePluginCap:
    case kGetParameterDisplayName:
    case kGetParameterEvents:
      return true;
    default:
      return false;
  }
}

// Splits requests into those that act on a live instance and those answered from the plugin
// information or the prototype. The second kind ignores instancePointer.
Mixed dispatch(uint32_t code, Mixed input, void* instancePointer) {
  if (isInstanceRequest(code)) {
    // The host's pointer is only compared until the registry knows it; from here on the registry's
    // own typed pointer is used.
    CFFGLPlugin* instance = instances.Find(instancePointer);
    return instance ? instanceRequest(code, input, instance) : kFail;
  }
  switch (code) {
    case kGetInfo:
      return fromPointer(GetPluginInfo());
    case kGetExtendedInfo:
      return fromPointer(GetExtendedInfo());
    case kInitialise:
      return prototype() ? kOk : kFail;
    case kDeinitialise:
      // Instances the host still holds are not touched.
      prototypeInstance.reset();
      return kOk;
    case kInstantiateGL:
      return instantiate(static_cast<const Viewport*>(input.PointerValue));
    case kGetPluginCaps:
      return prototype() ? fromUInt(prototype()->GetCapability(input.UIntValue)) : kFail;
    case kGetPluginShortName:
    case kGetFileExtension:
      return fromPointer(nullptr);
    case kGetThumbnail:
      return kFail;  // no thumbnail
    default:
      // Parameter queries read the prototype even if the host names an instance. Codes unknown to
      // parameterQuery fail there.
      return prototype() ? parameterQuery(code, input, prototype()) : kFail;
  }
}

}  // namespace
}  // namespace ffgl_kit

// The C boundary must not be crossed by an exception, so one thrown below, for example when memory
// runs out while building a plugin, becomes kFailure.
FFGL_EXPORT ffgl_kit::Mixed FFGL_CALL plugMain(uint32_t functionCode, ffgl_kit::Mixed input, void* instance) {
  try {
    return ffgl_kit::dispatch(functionCode, input, instance);
  } catch (...) {
    return ffgl_kit::fromUInt(ffgl_kit::kFailure);
  }
}

FFGL_EXPORT void FFGL_CALL SetLogCallback(ffgl_kit::LogFn log) { ffgl_kit::hostLog = log; }

// Not FFGL: what a parameter does, in one line, for tools that document the plugin (ruvofx info
// --markdown); hosts never ask. Valid until the plugin is de-initialised; null past the list.
FFGL_EXPORT const char* FFGL_CALL RuvoFXParameterDescription(uint32_t index) {
  // The first call may have to build the prototype, which can throw.
  try {
    ffgl_kit::CFFGLPlugin* plugin = ffgl_kit::prototype();
    const ffgl_kit::Param* param = plugin ? plugin->GetParam(index) : nullptr;
    return param ? param->GetDescription().c_str() : nullptr;
  } catch (...) {
    return nullptr;
  }
}
