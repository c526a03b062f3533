// The per-stage breakdown of a plugin frame: ruvo_bench runs itself again for one size with
// FX_PASS_TIMES=finish, so the plugin's pass timer puts glFinish around every stage and times it
// on the CPU clock (timer queries say little on a software GL), and reads the timer's line back
// from the child's standard error. A separate process because the plugin reads the variable
// only when it is loaded, and the finishes would slow the main run's frames.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/option_values.h"

namespace bench {

constexpr int kStages = 9;
extern const char* const kStageNames[kStages];

// --passes: "off", or the size to break down (by default 1920x1080 when it is measured, else
// the first size).
struct PassBreakdownRequest {
  bool off = false;
  bool sizeGiven = false;
  fxhost::Size size;
};

// One named draw within a stage.
struct DrawTime {
  std::string stage;
  std::string name;
  double ms = 0.0;
};

struct PassBreakdown {
  fxhost::Size size;
  double ms[kStages] = {};
  std::vector<DrawTime> draws;  // in the order they ran; empty when the plugin names none
};

// The stage times of the last pass-timer line in `text`; false when there is none.
bool parsePassLine(const std::string& text, double ms[kStages]);
// The draws of the last "draws ms:" line in `text` ("stage/name ms" items separated by commas).
std::vector<DrawTime> parseDrawLine(const std::string& text);

// Measures the breakdown for `request` over a run of `sizes`; false with `*error` when the child
// failed. Returns true with nothing to do (`*measured` false) when the request is off.
bool measurePasses(const std::string& self, const std::string& plugin, const std::vector<fxhost::Size>& sizes,
                   int warmup, const std::vector<fxhost::Setting>& settings, const PassBreakdownRequest& request,
                   PassBreakdown* out, bool* measured, std::string* error);

void printPassBreakdown(const PassBreakdown& breakdown);

}  // namespace bench
