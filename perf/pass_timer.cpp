// The pass timer's marks, its report and the process's one timer.
#include "perf/pass_timer.h"

#include <cstdlib>
#include <cstring>

#include "perf/perf_system.h"

namespace perf {

PassTimer::Mode PassTimer::ModeFor(const char* value) {
  if (!value) return Mode::Off;
  return std::strcmp(value, "finish") == 0 ? Mode::Finish : Mode::Queries;
}

void PassTimer::Mark(PassSlot slot) {
  if (mode_ == Mode::Off) return;
  const int k = static_cast<int>(slot);
  if (mode_ == Mode::Finish) {
    glFinish();
    const double now = SteadySeconds();
    if (openSlot_ >= 0) sums_[openSlot_] += (now - openedAt_) * 1000.0;
    openedAt_ = now;
    openSlot_ = k;
    return;
  }
  if (!queriesGenerated_) {
    glGenQueries(kSlots, queries_);
    queriesGenerated_ = true;
  }
  if (openSlot_ >= 0) glEndQuery(GL_TIME_ELAPSED);
  glBeginQuery(GL_TIME_ELAPSED, queries_[k]);
  issued_[k] = true;
  openSlot_ = k;
}

void PassTimer::Report() {
  if (mode_ == Mode::Off) return;
  if (mode_ == Mode::Finish) {
    if (openSlot_ >= 0) {
      glFinish();
      sums_[openSlot_] += (SteadySeconds() - openedAt_) * 1000.0;
    }
  } else {
    if (openSlot_ >= 0) glEndQuery(GL_TIME_ELAPSED);
    for (int k = 0; k < kSlots; ++k) {
      if (!issued_[k]) continue;
      GLuint64 nanoseconds = 0;
      glGetQueryObjectui64v(queries_[k], GL_QUERY_RESULT, &nanoseconds);  // waits for the GPU
      sums_[k] += static_cast<double>(nanoseconds) / 1e6;
      issued_[k] = false;
    }
  }
  openSlot_ = -1;
  if (++frames_ % kFramesPerLine == 0) PrintLine();
}

void PassTimer::PrintLine() {
  double average[kSlots];
  for (int k = 0; k < kSlots; ++k) {
    average[k] = sums_[k] / kFramesPerLine;
    sums_[k] = 0.0;
  }
  char line[512];
  const int length = std::snprintf(
      line, sizeof line,
      "passes ms: stab %.3f fields %.3f hist %.3f pre %.3f state %.3f main %.3f blit %.3f debris %.3f\n",
      average[0], average[1], average[2], average[3], average[4], average[5], average[6], average[7]);
  if (length > 0 && static_cast<size_t>(length) < sizeof line) {
    std::fputs(line, out_);
    std::fflush(out_);
  }
}

namespace {

// Read once, when the library is loaded: setting the variable later needs a restart of the host.
PassTimer processTimer(PassTimer::ModeFor(std::getenv("FX_PASS_TIMES")));

}  // namespace

PassTimer& ProcessPassTimer() { return processTimer; }

}  // namespace perf
