// ruvofx's command line: the render options, the fit mode and what --out names. The values and the
// reading of words every tool shares are the host library's (option_values.h, option_parser.h).
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/host_leftovers.h"
#include "tools/fxhost/option_parser.h"
#include "tools/fxhost/option_values.h"

namespace ruvofx {

// The values every tool's command line takes, from the host library, under the names the
// commands use.
using fxhost::kMaxFrames;
using fxhost::kMaxSize;
using fxhost::kMinSize;
using fxhost::parseFps;
using fxhost::parseFrames;
using fxhost::parseNumber;
using fxhost::parseSetting;
using fxhost::parseSize;
using fxhost::Setting;
using fxhost::Size;

// How an input picture of another size is brought to the render size.
enum class FitMode { kStretch, kFit, kFill };
bool parseFit(const std::string& text, FitMode* out, std::string* error);

struct RenderOptions {
  std::string plugin;
  std::string out;
  std::string input;  // empty: the built-in demo source
  bool sizeGiven = false;
  Size size{960, 540};
  bool framesGiven = false;
  int frames = 1;
  bool fpsGiven = false;
  double fps = 30;
  FitMode fit = FitMode::kFit;
  std::string over;  // what the output is laid over; empty: the output format's default
  bool quiet = false;
  bool overwrite = false;  // replace the frames an earlier render left in the output folder
  std::vector<Setting> settings;
  std::string preset;  // a JSON file of parameter values (see preset_file.h), applied before --set
  std::vector<fxhost::Leftover> hostState;  // GL state left set around every process call
  bool help = false;
};

// render's options, each with its help, reading into `options`: the one table the command line is
// read with and the help is made from.
std::vector<fxhost::Option> renderOptionTable(RenderOptions* options);

// `args` are the words after "render". Accepts "--name value" and "--name=value".
bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions* out, std::string* error);

// True when `out` names a single PNG file rather than a directory.
bool isPngPath(const std::string& path);
// The file name's extension in lower case, without the dot ("" when there is none).
std::string extensionOf(const std::string& path);

}  // namespace ruvofx
