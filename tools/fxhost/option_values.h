// The values the tools' command lines take: sizes, frame counts, rates, numbers and parameter
// settings, each with the error text a user sees when the value is wrong.
#pragma once

#include <string>

namespace fxhost {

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
// Shortest text that reads back as the same float; the same on every platform.
std::string formatNumber(float value);

// NAME=VALUE, or NAME=FROM..TO for a value that moves over a render. What it means for a plugin's
// parameters is parameter_setting.h's business.
struct Setting {
  std::string name;
  std::string value;
  std::string to = "";  // the ramp's end; empty when the value holds still
  std::string origin = "";  // where a preset's entry came from ("FILE, line N"); empty for --set
};

bool parseSetting(const std::string& text, Setting* out, std::string* error);

}  // namespace fxhost
