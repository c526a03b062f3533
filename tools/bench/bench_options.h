// ruvo_bench's command line: what to measure, at which sizes, over how many frames.
#pragma once

#include <string>
#include <vector>

#include "tools/bench/pass_breakdown.h"
#include "tools/fxhost/option_parser.h"
#include "tools/fxhost/option_values.h"

namespace bench {

struct BenchOptions {
  std::string plugin;
  std::vector<fxhost::Size> sizes{{960, 540}, {1920, 1080}, {3840, 2160}};
  int frames = 20;
  int warmup = 3;
  std::vector<fxhost::Setting> settings;
  PassBreakdownRequest passes;
  bool debrisRow = true;
  bool help = false;
};

// The bench's options, each with its help, reading into `options`: the one table the command line
// is read with and the help is made from.
std::vector<fxhost::Option> benchOptionTable(BenchOptions* options);

// `args` are the words after the program's name. Accepts "--name value" and "--name=value".
bool parseBenchOptions(const std::vector<std::string>& args, BenchOptions* out, std::string* error);

// --passes: "off", or the size to break down.
bool parsePassesOption(const std::string& value, PassBreakdownRequest* out, std::string* error);

}  // namespace bench
