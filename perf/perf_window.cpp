// The performance monitor's window and its perf.log line.
#include "perf/perf_window.h"

#include <algorithm>
#include <cstdio>

namespace perf {

// Assigning a fresh window clears the sums, so both times are set after it.
void PerfWindow::Restart(double now) {
  *this = PerfWindow{};
  start = now;
  nextLog = now + kSeconds;
}

void PerfWindow::AddCpu(double ms) {
  cpuSum += ms;
  cpuMax = std::max(cpuMax, ms);
  ++cpuCount;
}

void PerfWindow::AddGpu(double ms) {
  gpuSum += ms;
  gpuMax = std::max(gpuMax, ms);
  ++gpuCount;
}

size_t FormatPerfLine(char* out, size_t size, const char* timeStamp, const char* name, int width, int height,
                      float scale, const PerfWindow& window, double now) {
  // The cut at the end needs room for at least a newline and the terminator.
  if (size < 2) {
    if (size == 1) out[0] = '\0';
    return 0;
  }
  // The 1 ms floor keeps a window of no length from dividing by zero.
  const double elapsed = std::max(now - window.start, 0.001);
  // -1 marks a window without GPU samples, which 0 would pass off as a very fast frame.
  const double gpuAverage = window.gpuCount > 0 ? window.gpuSum / window.gpuCount : -1.0;
  const int written = std::snprintf(
      out, size, "%s  %-16s  %5dx%-5d scale %3.0f%%  %5.1f fps  gpu %6.2f ms (max %6.2f)  cpu %5.2f ms (max %5.2f)\n",
      timeStamp, name, width, height, static_cast<double>(scale) * 100.0, window.cpuCount / elapsed, gpuAverage,
      window.gpuMax, window.cpuSum / std::max(window.cpuCount, 1), window.cpuMax);
  if (written < 0) {
    out[0] = '\0';
    return 0;
  }
  if (static_cast<size_t>(written) < size) return static_cast<size_t>(written);
  // The text was cut: with size 512, index 510 becomes the newline, 511 stays the terminator and
  // 511 is returned.
  out[size - 2] = '\n';
  return size - 1;
}

}  // namespace perf
