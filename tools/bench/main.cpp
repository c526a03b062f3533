// ruvo_bench: frame times of an FFGL effect plugin against a plain copy pass, and the heap
// allocations the plugin makes per frame once it is warm.
#include <string>
#include <vector>

#include "tools/bench/bench_options.h"
#include "tools/bench/bench_run.h"
#include "tools/fxhost/option_parser.h"
#include "tools/fxhost/program_environment.h"

namespace {

const char kSummary[] =
    "Times an FFGL effect plugin frame by frame against two references the host draws into the same\n"
    "framebuffer: a plain copy of the input, the least any effect costs, and a naive one-pass fire\n"
    "(Fire's look from the input's alpha in one fragment program, without analysis passes). It\n"
    "also counts the plugin's heap allocations per frame.\n";

// Fixed text, not built from the run's settings: a change to the frame rate, the beat, the
// statistics or the debris rows has to be repeated here by hand.
const char kNotes[] =
    "For each size a new instance gets the built-in demo figure, a few distinct frames uploaded\n"
    "beforehand and cycled, at 30 frames a second of host time with 120 bpm beat information.\n"
    "The first frame is checked against the GL state contract; the rest call the plugin directly.\n"
    "Plugin and copy frames alternate, so a change in the machine's load hits both alike, and each\n"
    "frame ends with glFinish so that work a driver defers is counted in its own frame.\n"
    "\n"
    "Per size: median and 90th-percentile milliseconds per frame of the plugin, the copy and the\n"
    "naive fire, the plugin's median over each reference's, and the heap allocations (operator new)\n"
    "made inside the plugin's calls per timed frame. On a software GL, absolute times say little;\n"
    "the ratio to the naive fire (plugin / naive) is the figure to compare. The copy shows the floor.\n"
    "With --debris on, each size gets a second row from a second instance with debris on, and\n"
    "what debris adds is given as a share of the naive one-pass fire's time: the plugin/naive\n"
    "ratio with debris less the ratio without, each from its own run, so a change of load\n"
    "between the two runs hits plugin and reference alike. A share below 0 means the machine was\n"
    "busy during the run without debris, and the line says so.\n";

// The option table needs a BenchOptions to refer to, but producing the help parses nothing into
// it, so a throwaway local is enough.
std::string helpText() {
  bench::BenchOptions unused;
  return fxhost::helpText({"ruvo_bench PLUGIN [options]", kSummary, kNotes}, bench::benchOptionTable(&unused));
}

}  // namespace

int main(int argc, char** argv) {
  // The whole argument list, program name included, is kept in `all` because both the options and
  // the executable's path are taken from it.
  const std::vector<std::string> all = fxhost::startUp(argc, argv);
  // Drops the program name. The empty check keeps begin() + 1 from stepping past end() when there
  // are no arguments at all.
  const std::vector<std::string> args(all.begin() + (all.empty() ? 0 : 1), all.end());
  // The path of this executable is needed because the per-stage breakdown runs the bench again as
  // a child process.
  const std::string self = fxhost::executablePath(all.empty() ? "" : all[0]);
  // The help text is built on each start, before the arguments are parsed. The lambda holds `self`
  // by reference, which stays valid because `self` lives until main returns.
  return fxhost::runCommand(args, bench::parseBenchOptions, helpText(),
                            [&self](const bench::BenchOptions& options) { return bench::runBench(options, self); });
}
