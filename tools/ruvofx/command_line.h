// Reading the command line: sizes, counts, rates and parameter settings, each with the error text
// a user sees when the value is wrong.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/fxhost/plugin_host.h"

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

struct Setting {
  std::string name;
  std::string value;
};

bool parseSetting(const std::string& text, Setting* out, std::string* error);

// Finds the parameter by name (or display name) and turns the value into what the plugin is sent:
// a number as it is; for an option parameter, an option text becomes that option's index.
bool resolveSetting(const Setting& setting, const std::vector<fxhost::ParameterInfo>& parameters,
                    uint32_t* index, float* value, std::string* error);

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
  double fps = 30;
  std::vector<Setting> settings;
  bool help = false;
};

// `args` are the words after "render". Accepts "--name value" and "--name=value".
bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions* out, std::string* error);

// True when `out` names a single PNG file rather than a directory.
bool isPngPath(const std::string& path);

}  // namespace ruvofx
