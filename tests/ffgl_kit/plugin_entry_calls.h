// Calls into the in-process plugMain the way a host does, for the entry-layer tests.
#pragma once

#include <cstdint>

#include "ffgl_kit/ffgl_types.h"

extern "C" ffgl_kit::Mixed FFGL_CALL plugMain(uint32_t functionCode, ffgl_kit::Mixed input, void* instance);
extern "C" void FFGL_CALL SetLogCallback(ffgl_kit::LogFn log);
extern "C" const char* FFGL_CALL RuvoFXParameterDescription(uint32_t index);

namespace entry {

inline ffgl_kit::Mixed call(uint32_t code, uint32_t value = 0, void* instance = nullptr) {
  return plugMain(code, ffgl_kit::fromUInt(value), instance);
}

inline ffgl_kit::Mixed callWith(uint32_t code, const void* pointer, void* instance = nullptr) {
  return plugMain(code, ffgl_kit::fromPointer(pointer), instance);
}

inline uint32_t answer(ffgl_kit::Mixed m) { return m.UIntValue; }

// A u32 answer must come with its upper bytes zeroed.
inline bool isCleanU32(ffgl_kit::Mixed m, uint32_t expected) {
  return reinterpret_cast<uintptr_t>(m.PointerValue) == expected;
}

}  // namespace entry
