// The pass timer's marks, its report and the process's one timer.
#include "perf/pass_timer.h"

#include <cstdlib>
#include <cstring>

#include "gl_kit/draw_names.h"
#include "perf/perf_system.h"

namespace perf {

// An empty value also selects queries, since only a null pointer means off.
PassTimer::Mode PassTimer::ModeFor(const char* value) {
  if (!value) return Mode::Off;
  return std::strcmp(value, "finish") == 0 ? Mode::Finish : Mode::Queries;
}

void PassTimer::Mark(PassSlot slot) {
  if (mode_ == Mode::Off) return;
  const int k = static_cast<int>(slot);
  if (mode_ == Mode::Finish) {
    // Waits until the GPU has done all earlier work, so the clock reading includes it.
    glFinish();
    const double now = SteadySeconds();
    CloseDraw(now);
    if (openSlot_ >= 0) sums_[openSlot_] += (now - openedAt_) * 1000.0;
    openedAt_ = now;
    openSlot_ = k;
    return;
  }
  if (!queriesGenerated_) {
    glGenQueries(kSlots, queries_);
    queriesGenerated_ = true;
  }
  // GL allows one active time-elapsed query at a time, so the previous stage's must end before the
  // next begins.
  if (openSlot_ >= 0) glEndQuery(GL_TIME_ELAPSED);
  glBeginQuery(GL_TIME_ELAPSED, queries_[k]);
  issued_[k] = true;
  openSlot_ = k;
}

// Entries are matched by stage and name text, so one name used in two stages gets two sums. Once
// all 48 entries are taken, a new name gets no sum of its own, though its time still counts
// towards the running stage.
void PassTimer::MarkDraw(const char* name) {
  if (mode_ != Mode::Finish || !name) return;
  glFinish();
  const double now = SteadySeconds();
  CloseDraw(now);
  for (int k = 0; k < drawCount_; ++k)
    if (draws_[k].slot == openSlot_ && std::strcmp(draws_[k].name, name) == 0) openDraw_ = k;
  if (openDraw_ < 0 && drawCount_ < kMaxDraws) {
    draws_[drawCount_] = {name, openSlot_, 0.0};
    openDraw_ = drawCount_++;
  }
  drawOpenedAt_ = now;
}

// With no draw open this adds nothing, so callers need not check first.
void PassTimer::CloseDraw(double now) {
  if (openDraw_ >= 0) draws_[openDraw_].ms += (now - drawOpenedAt_) * 1000.0;
  openDraw_ = -1;
}

void PassTimer::Report() {
  if (mode_ == Mode::Off) return;
  if (mode_ == Mode::Finish) {
    if (openSlot_ >= 0) {
      glFinish();
      const double now = SteadySeconds();
      CloseDraw(now);
      sums_[openSlot_] += (now - openedAt_) * 1000.0;
    }
  } else {
    if (openSlot_ >= 0) glEndQuery(GL_TIME_ELAPSED);
    for (int k = 0; k < kSlots; ++k) {
      // A slot without a query this frame has no new result to fetch.
      if (!issued_[k]) continue;
      GLuint64 nanoseconds = 0;
      glGetQueryObjectui64v(queries_[k], GL_QUERY_RESULT, &nanoseconds);  // waits for the GPU
      sums_[k] += static_cast<double>(nanoseconds) / 1e6;
      issued_[k] = false;
    }
  }
  openSlot_ = -1;
  // The count goes up before the test, so the 30th, 60th and later multiples print.
  if (++frames_ % kFramesPerLine == 0) PrintLine();
}

void PassTimer::PrintLine() {
  double average[kSlots];
  for (int k = 0; k < kSlots; ++k) {
    // A stage that summed 45 ms over 30 frames prints 1.500; clearing the sum starts the next line
    // afresh.
    average[k] = sums_[k] / kFramesPerLine;
    sums_[k] = 0.0;
  }
  char line[512];
  const int length = std::snprintf(
      line, sizeof line,
      "passes ms: stab %.3f fields %.3f hist %.3f pre %.3f state %.3f table %.3f main %.3f blit %.3f debris %.3f\n",
      average[0], average[1], average[2], average[3], average[4], average[5], average[6], average[7], average[8]);
  // snprintf returns the length the full text needs, so a line that would be cut is dropped whole.
  if (length > 0 && static_cast<size_t>(length) < sizeof line) {
    std::fputs(line, out_);
    std::fflush(out_);
  }
  if (drawCount_ > 0) PrintDrawLine();
}

// "draws ms: fields/mask 1.234, fields/blur x 2.345": stage, name and the mean of the 30 frames.
void PassTimer::PrintDrawLine() {
  // Must keep the order of PassSlot, whose values index it.
  static const char* const kSlotNames[kSlots] = {"stab", "fields", "hist", "pre", "state", "table", "main", "blit", "debris"};
  std::fputs("draws ms:", out_);
  for (int k = 0; k < drawCount_; ++k) {
    DrawSum& draw = draws_[k];
    std::fprintf(out_, "%s %s/%s %.3f", k == 0 ? "" : ",", draw.slot >= 0 ? kSlotNames[draw.slot] : "none", draw.name,
                 draw.ms / kFramesPerLine);
    // Only the sum is cleared; the entry stays, so a draw that stops running prints 0.000.
    draw.ms = 0.0;
  }
  std::fputs("\n", out_);
  std::fflush(out_);
}

namespace {

// Read once, when the library is loaded: setting the variable later needs a restart of the host.
PassTimer processTimer(PassTimer::ModeFor(std::getenv("FX_PASS_TIMES")));
// Only the process's timer hears the named draws, and only when it finishes at every mark.
[[maybe_unused]] const bool processTimerHearsDraws = [] {
  // Globals in one source file are initialised in order, so processTimer already has its mode
  // here.
  const bool hears = processTimer.GetMode() == PassTimer::Mode::Finish;
  if (hears) gl_kit::SetDrawListener([](const char* name) { processTimer.MarkDraw(name); });
  return hears;
}();

}  // namespace

PassTimer& ProcessPassTimer() { return processTimer; }

}  // namespace perf
