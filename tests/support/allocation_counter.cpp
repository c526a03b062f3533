/*
 * Swaps the global new and delete operators for malloc and free, counting allocations while a
 * switch is on. The new forms share countedAllocation, while the delete forms only free. The total
 * survives switching counting off and on again, so it must be reset before a fresh measurement.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both are atomic because operator new can run on any thread, a driver's own included.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* countedAllocation(std::size_t size) noexcept {
  // Counted before malloc runs, so a failed request counts too.
  if (counting) ++allocations;
  // malloc(0) may return null, which the throwing forms would take for exhausted memory.
  return std::malloc(size ? size : 1);
}

}  // namespace

namespace testsupport {
void CountAllocations(bool on) { counting = on; }
long AllocationCount() { return allocations.load(); }
void ResetAllocationCount() { allocations = 0; }
}  // namespace testsupport

// Every plain form is replaced, so whatever the driver allocates with one it frees with another
// of ours.
void* operator new(std::size_t size) {
  if (void* memory = countedAllocation(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = countedAllocation(size)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
