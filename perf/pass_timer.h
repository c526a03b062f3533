// The pass timer: how long each stage of the frame takes, averaged over 30 frames and printed to
// standard error. One per process, switched by FX_PASS_TIMES when the library is loaded:
//   set (any value)   GL time-elapsed queries around each stage; the report waits for them.
//   "finish"          glFinish at every mark and the CPU's monotonic clock instead of queries;
//                     for software GL (llvmpipe), whose timer queries say little. Slows the frame.
//                     Also times every named draw (ScreenQuad::Draw with a name) on its own, from
//                     its name to the next name or stage mark, and prints those on a second line.
// With several instances the line averages the last 30 frames of all of them together.
#pragma once

#include <cstdio>

#include "gl_kit/gl.h"

namespace perf {

enum class PassSlot { Stab, Fields, Hist, Pre, State, Table, Main, Blit, Debris };

class PassTimer {
 public:
  enum class Mode { Off, Queries, Finish };
  static constexpr int kSlots = 9;
  static constexpr int kFramesPerLine = 30;

  // The mode an FX_PASS_TIMES value asks for (null: the variable is absent).
  static Mode ModeFor(const char* value);

  explicit PassTimer(Mode mode, std::FILE* out = stderr) : mode_(mode), out_(out) {}
  PassTimer(const PassTimer&) = delete;
  PassTimer& operator=(const PassTimer&) = delete;

  bool On() const { return mode_ != Mode::Off; }
  // Ends the running stage and starts `slot`'s. Every mark is made every frame, so a stage that
  // does not run measures only the gap between two marks.
  void Mark(PassSlot slot);
  // In finish mode: ends the running draw and starts the one named `name` (a string that lives
  // as long as the process), within the running stage.
  void MarkDraw(const char* name);
  // Ends the frame's last stage and adds the frame to the sums; prints every 30th frame.
  void Report();
  Mode GetMode() const { return mode_; }

 private:
  void PrintLine();
  void PrintDrawLine();
  void CloseDraw(double now);

  const Mode mode_;
  std::FILE* const out_;
  bool queriesGenerated_ = false;
  GLuint queries_[kSlots] = {};
  bool issued_[kSlots] = {};
  int openSlot_ = -1;
  double openedAt_ = 0.0;  // seconds, finish mode
  double sums_[kSlots] = {};  // ms
  long frames_ = 0;

  // Finish mode's named draws, in the order they first ran, each with the stage it ran in.
  static constexpr int kMaxDraws = 48;
  struct DrawSum {
    const char* name;
    int slot;
    double ms;
  };
  DrawSum draws_[kMaxDraws] = {};
  int drawCount_ = 0;
  int openDraw_ = -1;
  double drawOpenedAt_ = 0.0;
};

// The process's timer; its queries live as long as the process.
PassTimer& ProcessPassTimer();

}  // namespace perf
