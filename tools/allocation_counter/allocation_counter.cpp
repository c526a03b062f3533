/*
 * Sends the global operator new and delete through malloc and free, and tallies the requests made
 * while one shared flag is up. The new forms end in allocate or allocateAligned, which report the
 * size to note before they ask for memory; the deletes leave the tally alone. The flag is raised
 * by SetCounting, or for the length of a plugin call by the wrapper CountingPlugMain hands out
 * once it has stored the real entry point. The totals are not reset here, so a reader subtracts
 * two readings.
 */
#include "tools/allocation_counter/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#endif

namespace allocations {
namespace {

// Plain atomics with static initialisation: operator new may run before main and on any thread.
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gCalls{0};
std::atomic<uint64_t> gBytes{0};
ffgl_kit::PlugMainFn gRealPlugMain = nullptr;

// The flag is process-wide and ends up off after the call, whatever SetCounting had chosen before
// it.
ffgl_kit::Mixed FFGL_CALL plugMainCounted(uint32_t code, ffgl_kit::Mixed input, void* instance) {
  gCounting.store(true, std::memory_order_relaxed);
  ffgl_kit::Mixed result = gRealPlugMain(code, input, instance);
  gCounting.store(false, std::memory_order_relaxed);
  return result;
}

// Adds the size as requested, before the zero adjustment and without alignment padding: new of 0
// bytes adds one call and 0 bytes. A request that then fails has been counted too.
void note(std::size_t size) {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  gCalls.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(size, std::memory_order_relaxed);
}

// The standard's loop: on failure the new-handler may free memory and ask for another try.
void* allocate(std::size_t size) {
  note(size);
  // malloc(0) may return null, which the loop would take for failure, while operator new must give
  // a non-null pointer.
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    // Fetched again on each round, because a handler may install another one or remove itself.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  note(size);
  if (size == 0) size = 1;
  auto align = static_cast<std::size_t>(alignment);
  // posix_memalign refuses an alignment below the size of a pointer: with 8-byte pointers, a
  // request for 4 becomes 8.
  if (align < sizeof(void*)) align = sizeof(void*);
  for (;;) {
#if defined(_WIN32)
    if (void* p = _aligned_malloc(size, align)) return p;
#else
    void* p = nullptr;
    if (posix_memalign(&p, align, size) == 0) return p;
#endif
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// Windows keeps aligned blocks apart: they must go back through _aligned_free.
void releaseAligned(void* p) noexcept {
#if defined(_WIN32)
  _aligned_free(p);
#else
  std::free(p);
#endif
}

}  // namespace

void SetCounting(bool on) { gCounting.store(on, std::memory_order_relaxed); }

// The two loads are separate, so an allocation on another thread may show in one figure and not
// yet in the other.
Totals Read() {
  Totals totals;
  totals.calls = gCalls.load(std::memory_order_relaxed);
  totals.bytes = gBytes.load(std::memory_order_relaxed);
  return totals;
}

// There is one slot for the real entry point, so a second call redirects wrappers handed out
// earlier as well.
ffgl_kit::PlugMainFn CountingPlugMain(ffgl_kit::PlugMainFn real) {
  gRealPlugMain = real;
  return plugMainCounted;
}

}  // namespace allocations

// Every replaceable form is replaced, so that each block is freed by the allocator that made it,
// whichever form the plugin, the driver or the standard library happens to pair.
void* operator new(std::size_t size) { return allocations::allocate(size); }
void* operator new[](std::size_t size) { return allocations::allocate(size); }
// The throwing path does the work; its exception must be caught here, since leaving a noexcept
// function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocations::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocations::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// The size is ignored because free finds the block from its pointer alone.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

void* operator new(std::size_t size, std::align_val_t alignment) { return allocations::allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocations::allocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return allocations::allocateAligned(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return allocations::allocateAligned(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
// The aligned deletes must mirror the aligned news: on Windows those blocks come from
// _aligned_malloc, which plain free cannot take.
void operator delete(void* p, std::align_val_t) noexcept { allocations::releaseAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { allocations::releaseAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { allocations::releaseAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { allocations::releaseAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { allocations::releaseAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { allocations::releaseAligned(p); }
