/*
 * Counts GL calls by replacing entries of Mesa's dispatch table with forwarders, which add to one
 * shared counter and then call the saved original. A flag gates the counter: the wrapped plugin
 * entry point raises it around process-frame calls, so calls made at other times pass through
 * uncounted. The total is never reset here, so the cost of one frame is the difference between two
 * readings.
 */
#include "tools/bench/gl_call_counter.h"

#include <atomic>

#include "gl_kit/gl.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace bench {
namespace {

std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gCalls{0};
// One slot for the whole process: a second countingGLCalls replaces the target for earlier users
// of the wrapper too. It must be set before the wrapper is first called.
ffgl_kit::PlugMainFn gRealPlugMain = nullptr;

ffgl_kit::Mixed FFGL_CALL plugMainCountingGLCalls(uint32_t code, ffgl_kit::Mixed input, void* instance) {
  const bool process = code == ffgl_kit::kProcessOpenGL;
  if (process) gCounting.store(true, std::memory_order_relaxed);
  const ffgl_kit::Mixed result = gRealPlugMain(code, input, instance);
  if (process) gCounting.store(false, std::memory_order_relaxed);
  return result;
}

// Numbers the functions so that two with the same signature still get separate Forwarder types,
// each with its own `real` pointer.
#define RUVO_GL_ID(ret, name, params) kId_##name,
enum GLFunctionId { RUVO_GL_FUNCTIONS(RUVO_GL_ID) kGLFunctionCount };
#undef RUVO_GL_ID

// One forwarder per GL function: the same signature, so the arguments pass through untouched.
template <int Id, typename Fn>
struct Forwarder;
template <int Id, typename R, typename... A>
struct Forwarder<Id, R(RUVO_GL_APIENTRY*)(A...)> {
  static inline R(RUVO_GL_APIENTRY* real)(A...) = nullptr;
  static R RUVO_GL_APIENTRY call(A... args) {
    if (gCounting.load(std::memory_order_relaxed)) gCalls.fetch_add(1, std::memory_order_relaxed);
    return real(args...);
  }
};

}  // namespace

#if defined(__linux__)
bool installGLCallCounter(std::string* reason) {
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so the probe never
  // brings in a dispatch library that the current GL does not use.
  void* glapi = dlopen("libglapi.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (!glapi) {
    *reason = "Mesa's dispatch library is not loaded";
    return false;
  }
  using GetDispatchFn = void** (*)();
  using GetOffsetFn = int (*)(const char*);
  auto getDispatch = reinterpret_cast<GetDispatchFn>(dlsym(glapi, "_glapi_get_dispatch"));
  auto getOffset = reinterpret_cast<GetOffsetFn>(dlsym(glapi, "_glapi_get_proc_offset"));
  void** table = getDispatch ? getDispatch() : nullptr;
  if (!table || !getOffset) {
    *reason = "Mesa's dispatch table is not reachable";
    return false;
  }
  // Functions with a negative offset are skipped. An entry already holding its own forwarder is
  // left alone, since saving that as `real` would make the forwarder call itself without end.
  int wrapped = 0;
#define RUVO_GL_WRAP(ret, name, params)                                                    \
  {                                                                                        \
    using F = Forwarder<kId_##name, ret(RUVO_GL_APIENTRY*) params>;                        \
    const int offset = getOffset(#name);                                                   \
    if (offset >= 0 && table[offset] != reinterpret_cast<void*>(&F::call)) {               \
      F::real = reinterpret_cast<decltype(F::real)>(table[offset]);                        \
      table[offset] = reinterpret_cast<void*>(&F::call);                                   \
      ++wrapped;                                                                           \
    }                                                                                      \
  }
  RUVO_GL_FUNCTIONS(RUVO_GL_WRAP)
#undef RUVO_GL_WRAP
  if (wrapped == 0) {
    *reason = "no GL entry point found in Mesa's dispatch table";
    return false;
  }
  return true;
}
#else
bool installGLCallCounter(std::string* reason) {
  *reason = "GL calls are counted through Mesa's dispatch table, on Linux only";
  return false;
}
#endif

uint64_t glCallCount() { return gCalls.load(std::memory_order_relaxed); }

ffgl_kit::PlugMainFn countingGLCalls(ffgl_kit::PlugMainFn real) {
  gRealPlugMain = real;
  return plugMainCountingGLCalls;
}

}  // namespace bench
