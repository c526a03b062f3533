// One window of the performance monitor: the frame times gathered between two perf.log lines,
// and the line that sums them up.
#pragma once

#include <cstddef>

namespace perf {

struct PerfWindow {
  static constexpr double kSeconds = 5.0;

  double start = 0.0;    // steady-clock seconds
  double nextLog = 0.0;  // when the window is written
  double cpuSum = 0.0, cpuMax = 0.0;  // ms
  double gpuSum = 0.0, gpuMax = 0.0;  // ms
  int cpuCount = 0, gpuCount = 0;

  void Restart(double now);
  void AddCpu(double ms);
  void AddGpu(double ms);
};

// Writes the window's line, terminated by a newline, into `out` and returns its length (always
// below `size`; a line that does not fit is cut short but keeps its newline). `name` is at most
// sixteen characters; `scale` is the render scale (0.75 prints " 75%").
size_t FormatPerfLine(char* out, size_t size, const char* timeStamp, const char* name, int width, int height,
                      float scale, const PerfWindow& window, double now);

}  // namespace perf
