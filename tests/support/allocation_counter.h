// Counts heap allocations made through operator new while counting is on. Linking this replaces
// the global operator new family of the test binary, so use it in a binary of its own.
#pragma once

namespace testsupport {

void CountAllocations(bool on);
long AllocationCount();
void ResetAllocationCount();

}  // namespace testsupport
