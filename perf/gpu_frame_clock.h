// GPU frame times for the performance monitor: a ring of four GL timestamp pairs read only once
// their results are there, so the CPU never waits for the GPU, which may run up to four frames
// behind. An interface, so the monitor's rules can be tested without GL.
#pragma once

#include "gl_kit/gl.h"
#include "perf/perf_window.h"

namespace perf {

class GpuFrameClock {
 public:
  virtual ~GpuFrameClock() = default;
  // Adds the samples that have arrived to `window`, then marks the start of this frame.
  virtual void FrameStart(PerfWindow& window) = 0;
  virtual void FrameEnd() = 0;
  // Deletes the GL objects; harmless when there are none. Needs the context current.
  virtual void Release() = 0;
};

class TimestampRing final : public GpuFrameClock {
 public:
  static constexpr int kPairs = 4;

  TimestampRing() = default;
  TimestampRing(const TimestampRing&) = delete;
  TimestampRing& operator=(const TimestampRing&) = delete;

  void FrameStart(PerfWindow& window) override;
  void FrameEnd() override;
  void Release() override;

 private:
  // queries_[2i] starts pair i, queries_[2i + 1] ends it.
  GLuint queries_[2 * kPairs] = {};
  bool created_ = false;
  bool pending_[kPairs] = {};
  int position_ = 0;
};

}  // namespace perf
