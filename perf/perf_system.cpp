// The real measuring environment: the steady clock, getenv, the user folders and the files.
#include "perf/perf_system.h"

#include <chrono>
#include <cstdlib>

#include "perf/perf_files.h"

namespace perf {

namespace {

PerfSystem realSystem;
// Never null: UsePerfSystem swaps null for the real system, so CurrentPerfSystem can dereference
// it unchecked.
PerfSystem* current = &realSystem;

}  // namespace

double SteadySeconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  // 1,500,000,000 ns becomes 1.5 s; the clock's zero point is unspecified, so only differences
  // mean something.
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()) / 1e9;
}

// The perf:: qualifier picks the free function; without it the method would call itself.
double PerfSystem::SteadySeconds() { return perf::SteadySeconds(); }
bool PerfSystem::PerfVariableSet() { return std::getenv("FX_PERF") != nullptr; }
const UserFolderList& PerfSystem::Folders() { return UserFolders(); }
bool PerfSystem::FileExists(const char* path) { return perf::FileExists(path); }
bool PerfSystem::AppendToFile(const char* path, const char* data, size_t length) {
  return perf::AppendToFile(path, data, length);
}
void PerfSystem::FormatLocalTime(char* out, size_t size) { perf::FormatLocalTime(out, size); }

PerfSystem& CurrentPerfSystem() { return *current; }
// Takes no ownership: a replacement must outlive its use here.
void UsePerfSystem(PerfSystem* system) { current = system ? system : &realSystem; }

}  // namespace perf
