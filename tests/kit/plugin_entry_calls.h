// Calls into the in-process plugMain the way a host does, for the entry-layer tests.
#pragma once

#include <cstdint>

#include "kit/ffgl_types.h"

extern "C" ffgl::Mixed FFGL_CALL plugMain(uint32_t functionCode, ffgl::Mixed input, void* instance);
extern "C" void FFGL_CALL SetLogCallback(ffgl::LogFn log);
extern "C" const char* FFGL_CALL RuvoFXParameterDescription(uint32_t index);

namespace entry {

inline ffgl::Mixed call(uint32_t code, uint32_t value = 0, void* instance = nullptr) {
  return plugMain(code, ffgl::fromUInt(value), instance);
}

inline ffgl::Mixed callWith(uint32_t code, const void* pointer, void* instance = nullptr) {
  return plugMain(code, ffgl::fromPointer(pointer), instance);
}

inline uint32_t answer(ffgl::Mixed m) { return m.UIntValue; }

// A u32 answer must come with its upper bytes zeroed.
inline bool isCleanU32(ffgl::Mixed m, uint32_t expected) {
  return reinterpret_cast<uintptr_t>(m.PointerValue) == expected;
}

}  // namespace entry
