#include "tools/bench/bench_options.h"

#include "tools/fxhost/option_parser.h"

namespace bench {
namespace {

bool parseSizes(const std::string& text, std::vector<fxhost::Size>* out, std::string* error) {
  out->clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    fxhost::Size size;
    if (!fxhost::parseSize(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), &size,
                           error)) {
      *error = "--sizes expects WxH[,WxH...] with every side between " + std::to_string(fxhost::kMinSize) + " and " +
               std::to_string(fxhost::kMaxSize) + ", got \"" + text + "\"";
      return false;
    }
    out->push_back(size);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Unlike --frames, no warm-up at all is a choice.
bool parseWarmup(const std::string& text, int* out, std::string* error) {
  if (text == "0") {
    *out = 0;
    return true;
  }
  if (fxhost::parseFrames(text, out, error)) return true;
  *error = "--warmup expects a whole number from 0 to " + std::to_string(fxhost::kMaxFrames) + ", got \"" + text + "\"";
  return false;
}

bool parseOnOff(const std::string& text, bool* on, std::string* error) {
  if (text != "on" && text != "off") {
    *error = "--debris expects on or off, got \"" + text + "\"";
    return false;
  }
  *on = text == "on";
  return true;
}

}  // namespace

bool parsePassesOption(const std::string& value, PassBreakdownRequest* out, std::string* error) {
  if (value == "off") {
    out->off = true;
    return true;
  }
  if (!fxhost::parseSize(value, &out->size, error)) {
    *error = "--passes expects off or WxH, got \"" + value + "\"";
    return false;
  }
  out->off = false;
  out->sizeGiven = true;
  return true;
}

bool parseBenchOptions(const std::vector<std::string>& args, BenchOptions* out, std::string* error) {
  BenchOptions options;
  const std::vector<fxhost::Option> table = {
      fxhost::parsedOption("--sizes", &options.sizes, parseSizes),
      fxhost::parsedOption("--frames", &options.frames, fxhost::parseFrames),
      fxhost::parsedOption("--warmup", &options.warmup, parseWarmup),
      fxhost::settingOption(&options.settings),
      fxhost::parsedOption("--passes", &options.passes, parsePassesOption),
      fxhost::parsedOption("--debris", &options.debrisRow, parseOnOff),
  };
  if (!fxhost::readOptions(args, table, "ruvo_bench", &options.plugin, &options.help, error)) return false;
  if (!options.help && options.plugin.empty()) {
    *error = "no plugin given (see ruvo_bench --help)";
    return false;
  }
  *out = options;
  return true;
}

}  // namespace bench
