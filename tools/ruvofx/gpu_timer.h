// The GPU time of one piece of GL work, measured with time-elapsed queries without ever waiting
// for the GPU: a small ring of queries, each read back only once its result has arrived, so the
// figure shown is that of a frame or two ago.
#pragma once

#include "gl_kit/gl.h"

namespace ruvofx {

class GpuTimer {
 public:
  // Needs a current GL context; the queries are made once, here.
  GpuTimer();
  ~GpuTimer();
  GpuTimer(const GpuTimer&) = delete;
  GpuTimer& operator=(const GpuTimer&) = delete;

  // Around the work to measure. While every query still waits for its result the work goes
  // unmeasured rather than reusing one, which could make the driver wait.
  void begin();
  void end();

  // The newest measurement that has arrived, in milliseconds; negative until the first has.
  double milliseconds();

 private:
  static constexpr int kRing = 4;
  GLuint queries_[kRing] = {};
  int oldest_ = 0;   // the query waited on longest
  int pending_ = 0;  // queries ended and not yet read
  bool measuring_ = false;
  double last_ = -1;
};

}  // namespace ruvofx
