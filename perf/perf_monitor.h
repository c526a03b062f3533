// The performance monitor of one effect instance: CPU and GPU time of every frame, summed up in
// one perf.log line every 5 seconds. Off unless FX_PERF is set or a "perf_on" file sits in a user
// folder; that switch is checked every 3 seconds, so logging follows the marker while the host
// runs. Off, a frame costs one clock read and a few flag tests.
#pragma once

#include "perf/gpu_frame_clock.h"
#include "perf/perf_system.h"
#include "perf/perf_window.h"
#include "perf/user_folders.h"

namespace perf {

class PerfMonitor {
 public:
  static constexpr double kCheckSeconds = 3.0;

  PerfMonitor() = default;
  // For tests: a system and GPU clock of their own (both must outlive the monitor).
  PerfMonitor(PerfSystem& system, GpuFrameClock& gpu) : system_(&system), gpu_(&gpu) {}
  PerfMonitor(const PerfMonitor&) = delete;
  PerfMonitor& operator=(const PerfMonitor&) = delete;

  // Called once the host viewport is known, before any pass draws.
  void FrameStart();
  // Called last in the frame with the host viewport's size and the render scale.
  void FrameEnd(int width, int height, float scale);
  // Deletes the GPU queries (part of ReleaseGL); the next monitored frame creates new ones.
  void Release();

  bool On() const { return on_; }
  // The folder that receives perf.log (empty: the current directory).
  const char* PerfFolder() const { return perfFolder_; }

 private:
  PerfSystem& System() { return system_ ? *system_ : CurrentPerfSystem(); }
  GpuFrameClock& Gpu() { return gpu_ ? *gpu_ : ring_; }
  void CheckSwitch(double now);
  void WriteWindow(double now, int width, int height, float scale);

  PerfSystem* system_ = nullptr;
  GpuFrameClock* gpu_ = nullptr;
  TimestampRing ring_;

  bool on_ = false;
  double nextCheck_ = 0.0;
  double frameStart_ = 0.0;
  PerfWindow window_;
  char perfFolder_[UserFolderList::kMaxPathBytes] = {};
};

}  // namespace perf
