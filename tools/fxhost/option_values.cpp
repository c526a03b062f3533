/*
 * Turns command-line text into checked numbers, sizes and settings. The two number readers only
 * report success or failure, and the option parsers built on them add the range checks and the
 * message for the user. Results are written only after every check has passed, so a refused text
 * leaves the caller's value alone. The option parsers need a non-null `error`.
 */
#include "tools/fxhost/option_values.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace fxhost {
namespace {

// Demanding a leading digit shuts out the blanks and signs that strtol would accept. Text left
// over, as in "12a", and overflow are refused too.
bool parseInt(const std::string& text, long* out) {
  if (text.empty() || !(text[0] >= '0' && text[0] <= '9')) return false;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  *out = value;
  return true;
}

}  // namespace

std::string formatNumber(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Unlike parseInt this allows a sign. strtod also reads "inf" and "nan", hence the finiteness
// test.
bool parseNumber(const std::string& text, double* out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

bool parseSize(const std::string& text, Size* out, std::string* error) {
  // Splits at the first x: "1920x1080" gives 1920 and 1080, while "1x2x3" fails because "2x3" is
  // no whole number.
  size_t x = text.find('x');
  long w = 0, h = 0;
  if (x == std::string::npos || !parseInt(text.substr(0, x), &w) || !parseInt(text.substr(x + 1), &h) ||
      w < kMinSize || w > kMaxSize || h < kMinSize || h > kMaxSize) {
    *error = "--size expects WxH with both between " + std::to_string(kMinSize) + " and " +
             std::to_string(kMaxSize) + ", got \"" + text + "\"";
    return false;
  }
  *out = {static_cast<int>(w), static_cast<int>(h)};
  return true;
}

bool parseFrames(const std::string& text, int* out, std::string* error) {
  long n = 0;
  // The range is checked while the number is still a long, so narrowing it to int loses nothing.
  if (!parseInt(text, &n) || n < 1 || n > kMaxFrames) {
    *error = "--frames expects a whole number from 1 to " + std::to_string(kMaxFrames) + ", got \"" + text + "\"";
    return false;
  }
  *out = static_cast<int>(n);
  return true;
}

bool parseFps(const std::string& text, double* out, std::string* error) {
  double fps = 0;
  if (!parseNumber(text, &fps) || fps <= 0 || fps > kMaxFps) {
    *error = "--fps expects a number above 0 and at most 1000, got \"" + text + "\"";
    return false;
  }
  *out = fps;
  return true;
}

bool parseSetting(const std::string& text, Setting* out, std::string* error) {
  // Only the first equals sign splits, so a value may contain more of them. An empty name is
  // refused, but "NAME=" passes with an empty value.
  size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    *error = "--set expects NAME=VALUE or NAME=FROM..TO, got \"" + text + "\"";
    return false;
  }
  Setting setting{text.substr(0, equals), text.substr(equals + 1), ""};
  // "speed=0..1" becomes value "0" and to "1"; "speed=0...5" splits at the first pair of dots,
  // giving "0" and ".5".
  const size_t dots = setting.value.find("..");
  if (dots != std::string::npos) {
    // The end is copied out before the resize cuts it off the value.
    setting.to = setting.value.substr(dots + 2);
    setting.value.resize(dots);
    if (setting.value.empty() || setting.to.empty()) {
      *error = "--set expects NAME=FROM..TO with both ends given, got \"" + text + "\"";
      return false;
    }
  }
  *out = setting;
  return true;
}

}  // namespace fxhost
