// Reading the command line: sizes, counts, rates and parameter settings, each with the error text
// a user sees when the value is wrong. What a setting means for a plugin's parameters is
// parameter_settings.h's business.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/fxhost/host_leftovers.h"

namespace ruvofx {

constexpr int kMinSize = 16;
constexpr int kMaxSize = 8192;
constexpr int kMaxFrames = 100000;
constexpr double kMaxFps = 1000;

struct Size {
  int width = 0;
  int height = 0;
};

// "WxH", both between kMinSize and kMaxSize.
bool parseSize(const std::string& text, Size* out, std::string* error);
bool parseFrames(const std::string& text, int* out, std::string* error);
bool parseFps(const std::string& text, double* out, std::string* error);
// The whole text must be a finite decimal number.
bool parseNumber(const std::string& text, double* out);

// NAME=VALUE, or NAME=FROM..TO for a value that moves over the render.
struct Setting {
  std::string name;
  std::string value;
  std::string to = "";  // the ramp's end; empty when the value holds still
};

bool parseSetting(const std::string& text, Setting* out, std::string* error);

// How an input picture of another size is brought to the render size.
enum class FitMode { kStretch, kFit, kFill };
bool parseFit(const std::string& text, FitMode* out, std::string* error);

// What a command does with one of its options, given "--name" and its value. Returns false, with
// `error` set, to stop reading.
using OptionHandler = std::function<bool(const std::string& name, const std::string& value, std::string* error)>;

// Reads the words of a command that takes one plugin file and "--name value" or "--name=value"
// options: "--help" or "-h" sets `help`, the one word not starting with "--" is the plugin, and
// every option goes to `handle`, in order.
bool readOptions(const std::vector<std::string>& args, std::string* plugin, bool* help, const OptionHandler& handle,
                 std::string* error);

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

// `args` are the words after "render". Accepts "--name value" and "--name=value".
bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions* out, std::string* error);

// True when `out` names a single PNG file rather than a directory.
bool isPngPath(const std::string& path);
// The file name's extension in lower case, without the dot ("" when there is none).
std::string extensionOf(const std::string& path);

}  // namespace ruvofx
