// The per-stage breakdown: the child run, its pass line and the printed table.
#include "tools/bench/pass_breakdown.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/fxhost/child_process.h"
#include "tools/fxhost/program_environment.h"

namespace bench {

// The order is a contract: index k here labels ms[k], which parsePassLine fills by position. A new
// or moved stage means changing this list, kStages and the sscanf format together.
const char* const kStageNames[kStages] = {"stab", "fields", "hist", "pre", "state", "table", "main", "blit", "debris"};

namespace {

constexpr int kFramesPerLine = 30;  // the pass timer prints the mean of every 30 frames

std::string sizeText(fxhost::Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

// Goes through each "passes ms:" in the text and overwrites `ms` with each complete one, so the
// last complete line wins. When it returns false, `ms` is untouched.
bool parsePassLine(const std::string& text, double ms[kStages]) {
  bool found = false;
  for (size_t at = text.find("passes ms:"); at != std::string::npos; at = text.find("passes ms:", at + 1)) {
    // Read into a scratch array first: a line that breaks off after four numbers is dropped whole
    // instead of mixing its values with those of an earlier line.
    double values[kStages];
    if (std::sscanf(text.c_str() + at,
                    "passes ms: stab %lf fields %lf hist %lf pre %lf state %lf table %lf main %lf blit %lf debris %lf",
                    &values[0], &values[1], &values[2], &values[3], &values[4], &values[5], &values[6],
                    &values[7], &values[8]) == kStages) {
      std::memcpy(ms, values, sizeof values);
      found = true;
    }
  }
  return found;
}

// For "draws ms: main/flame 1.50, main/sparks 0.25" it returns two draws of stage main, 1.50 and
// 0.25 ms. Without such a line the result is empty, which is not an error.
std::vector<DrawTime> parseDrawLine(const std::string& text) {
  std::vector<DrawTime> draws;
  const size_t at = text.rfind("draws ms:");
  if (at == std::string::npos) return draws;
  const size_t end = text.find('\n', at);
  // 9 is the length of "draws ms:". A last line without a newline is read to the end of the text.
  const std::string line = text.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
  size_t from = 0;
  while (from < line.size()) {
    size_t comma = line.find(',', from);
    if (comma == std::string::npos) comma = line.size();
    const std::string item = line.substr(from, comma - from);
    from = comma + 1;
    // The first slash ends the stage and the last space starts the number, so a draw's name may
    // itself contain spaces: "main/big sparks 1.5" gives "big sparks". Items without a slash, or
    // without a space after it, are skipped.
    const size_t slash = item.find('/');
    const size_t space = item.rfind(' ');
    if (slash == std::string::npos || space == std::string::npos || space < slash) continue;
    const size_t stageStart = item.find_first_not_of(' ');
    DrawTime draw;
    draw.stage = item.substr(stageStart, slash - stageStart);
    draw.name = item.substr(slash + 1, space - slash - 1);
    draw.ms = std::strtod(item.c_str() + space + 1, nullptr);
    draws.push_back(draw);
  }
  return draws;
}

// Picks the size, runs the bench again with the pass timer on and parses what the child wrote to
// standard error. `*measured` turns true only once stage times have been read, which tells a
// finished breakdown from one that was off, as both return true.
bool measurePasses(const std::string& self, const std::string& plugin, const std::vector<fxhost::Size>& sizes,
                   int warmup, const std::vector<fxhost::Setting>& settings, const PassBreakdownRequest& request,
                   PassBreakdown* out, bool* measured, std::string* error) {
  *measured = false;
  // An empty size list is acceptable only with an explicit size; otherwise sizes.front() below
  // would have no element to return.
  if (request.off || (sizes.empty() && !request.sizeGiven)) return true;
  out->size = request.sizeGiven ? request.size : sizes.front();
  if (!request.sizeGiven)
    for (const fxhost::Size& size : sizes)
      if (size.width == 1920 && size.height == 1080) out->size = size;

  // The child makes one checked frame and `warmup` untimed ones before its timed frames; the line
  // read back is the last one, whose 30 frames all come after those.
  const int before = 1 + warmup;
  // Rounds `before` up to whole blocks of 30 and adds one more. With a warmup of 10, `before` is
  // 11, so the total is 60 and the child is asked for 49 timed frames; the last line then covers
  // frames 31 to 60.
  const int total = ((before + kFramesPerLine - 1) / kFramesPerLine + 1) * kFramesPerLine;
  // "--passes off" keeps the child from starting a breakdown run of its own. The settings added
  // below make it draw with the same parameters as the main run.
  std::vector<std::string> args{self,     plugin,   "--sizes", sizeText(out->size), "--frames", std::to_string(total - before),
                                "--warmup", std::to_string(warmup), "--passes", "off", "--debris", "off"};
  for (const fxhost::Setting& setting : settings) {
    args.push_back("--set");
    args.push_back(setting.name + "=" + setting.value);
  }
  // Our own plugin instance read the variable when it was loaded; only the child sees it.
  if (!fxhost::setEnvironment("FX_PASS_TIMES", "finish")) {
    *error = "cannot set FX_PASS_TIMES for the breakdown run";
    return false;
  }
  // Flushed so that results already printed come out before the progress note on standard error
  // when both streams go to the same place.
  std::fflush(stdout);
  std::fprintf(stderr, "breaking %s down into passes (a second run, %d frames) ...\n", sizeText(out->size).c_str(),
               total);
  std::string childErrors;
  int exitCode = 0;
  if (!fxhost::runCollectingErrors(args, &childErrors, &exitCode, error)) return false;
  if (exitCode != 0) {
    *error = "the breakdown run failed (exit status " + std::to_string(exitCode) + "):\n" + childErrors;
    return false;
  }
  if (!parsePassLine(childErrors, out->ms)) {
    *error = "the breakdown run printed no pass times; does the plugin have a pass timer (FX_PASS_TIMES)?";
    return false;
  }
  // Draw times are optional: an empty list still makes a successful breakdown, and
  // printPassBreakdown then leaves out the second table.
  out->draws = parseDrawLine(childErrors);
  *measured = true;
  return true;
}

void printPassBreakdown(const PassBreakdown& breakdown) {
  double total = 0;
  // Shares are taken of the sum of the stages, not of the frame time: a 5 ms stage out of 20 ms
  // prints 25.0%. A total of 0 prints 0.0% instead of dividing by it.
  for (double ms : breakdown.ms) total += ms;
  std::printf("\npasses at %s: mean of %d frames in a second run with FX_PASS_TIMES=finish\n",
              sizeText(breakdown.size).c_str(), kFramesPerLine);
  std::printf("%-8s %9s %7s\n", "stage", "ms", "share");
  for (int k = 0; k < kStages; ++k)
    std::printf("%-8s %9.2f %6.1f%%\n", kStageNames[k], breakdown.ms[k],
                total > 0 ? 100.0 * breakdown.ms[k] / total : 0.0);
  std::printf("%-8s %9.2f %6.1f%%\n", "all", total, total > 0 ? 100.0 : 0.0);
  std::printf("glFinish at every stage boundary and the CPU clock, since timer queries say little on a\n"
              "software GL. The finishes cost time of their own, so \"all\" runs above the frame median;\n"
              "the frame's set-up before the first stage is not counted.\n");
  if (breakdown.draws.empty()) return;
  std::printf("\ndraws at %s, each from its start to the next draw or stage (same run)\n",
              sizeText(breakdown.size).c_str());
  std::printf("%-8s %-20s %9s\n", "stage", "draw", "ms");
  for (const DrawTime& draw : breakdown.draws)
    std::printf("%-8s %-20s %9.2f\n", draw.stage.c_str(), draw.name.c_str(), draw.ms);
}

}  // namespace bench
