// What the measuring tools take from the world: a monotonic clock, the FX_PERF switch, the user
// folders and a few file operations. The real one serves the plugin; tests put in their own
// clock and folders, so the 3- and 5-second rules run without sleeping.
#pragma once

#include <cstddef>

#include "perf/user_folders.h"

namespace perf {

// Seconds from a monotonic clock (not the host's clock, which may stand still or jump).
double SteadySeconds();

class PerfSystem {
 public:
  virtual ~PerfSystem() = default;
  virtual double SteadySeconds();
  virtual bool PerfVariableSet();  // FX_PERF exists; its value does not matter
  virtual const UserFolderList& Folders();
  virtual bool FileExists(const char* path);
  virtual bool AppendToFile(const char* path, const char* data, size_t length);
  virtual void FormatLocalTime(char* out, size_t size);
};

// The system the monitors use: the real one unless a test put another in place.
PerfSystem& CurrentPerfSystem();
// Makes `system` current (null puts the real one back). For tests.
void UsePerfSystem(PerfSystem* system);

}  // namespace perf
