/*
 * Turns ruvo_bench's command line into a BenchOptions. A table ties each option's name and help to
 * the field it fills and the parser that reads it, and fxhost::readOptions walks the words against
 * that table. The local parsers return false with a message that names the option and quotes the
 * text, in place of the more general one from fxhost. The result reaches the caller only when the
 * whole line was read.
 */
#include "tools/bench/bench_options.h"

#include "tools/fxhost/option_parser.h"

namespace bench {
namespace {

// Cuts the text at its commas: in "960x540,1920x1080" the first comma is at 7, so the first piece
// is characters 0 to 6 and the next starts at 8. Having no further comma marks the last piece.
bool parseSizes(const std::string& text, std::vector<fxhost::Size>* out, std::string* error) {
  // The field starts out holding the default sizes; the given list replaces them instead of adding
  // to them.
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
  // Only the exact text "0" is taken here; other spellings are left to parseFrames.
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

// A size read after an earlier "off" turns the breakdown on again. sizeGiven separates a size the
// user asked for from the default, which "off" leaves as it was.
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

// The entries write through pointers into o, so o must outlive the table's use. The defaults
// quoted in the help are plain text and have to be kept in step with the initialisers in
// BenchOptions.
std::vector<fxhost::Option> benchOptionTable(BenchOptions* o) {
  return {
      fxhost::parsedOption("--sizes", "WxH,...", "output sizes to measure (default 960x540,1920x1080,3840x2160)",
                           &o->sizes, parseSizes),
      fxhost::parsedOption("--frames", "N", "timed frames per size (default 20)", &o->frames, fxhost::parseFrames),
      fxhost::parsedOption("--warmup", "N", "untimed frames per size before timing (default 3)", &o->warmup,
                           parseWarmup),
      fxhost::settingOption("sets a parameter on every instance, as in ruvofx render", &o->settings),
      fxhost::parsedOption("--passes", "WxH|off",
                           "the size whose frame is broken down into the plugin's stages (default 1920x1080 when "
                           "measured, else the first size); off skips it",
                           &o->passes, parsePassesOption),
      fxhost::parsedOption("--debris", "on|off",
                           "also measure every size with debris on (Debris 1, Material Gas Fire, on top of the --set "
                           "values) and print what it adds (default on)",
                           &o->debrisRow, parseOnOff),
  };
}

bool parseBenchOptions(const std::vector<std::string>& args, BenchOptions* out, std::string* error) {
  // Parsing fills a local copy that starts from the defaults, so a failure leaves *out untouched.
  BenchOptions options;
  if (!fxhost::readOptions(args, benchOptionTable(&options), "ruvo_bench", &options.plugin, &options.help, error))
    return false;
  *out = options;
  return true;
}

}  // namespace bench
