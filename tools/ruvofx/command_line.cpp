#include "tools/ruvofx/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ruvofx {
namespace {

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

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
  size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    *error = "--set expects NAME=VALUE, got \"" + text + "\"";
    return false;
  }
  *out = {text.substr(0, equals), text.substr(equals + 1)};
  return true;
}

bool resolveSetting(const Setting& setting, const std::vector<fxhost::ParameterInfo>& parameters,
                    uint32_t* index, float* value, std::string* error) {
  const fxhost::ParameterInfo* found = nullptr;
  for (const auto& p : parameters)
    if (p.name == setting.name) found = &p;
  if (!found)
    for (const auto& p : parameters)
      if (p.displayName == setting.name) found = &p;
  if (!found) {
    std::vector<std::string> names;
    for (const auto& p : parameters) names.push_back(p.name);
    *error = "unknown parameter \"" + setting.name + "\"; the plugin's parameters are: " +
             (names.empty() ? "(none)" : joined(names));
    return false;
  }
  *index = found->index;

  if (found->type == ffgl::kParamOption) {
    for (size_t i = 0; i < found->options.size(); ++i)
      if (found->options[i] == setting.value) {
        *value = static_cast<float>(i);
        return true;
      }
    double number = 0;
    if (parseNumber(setting.value, &number) && number >= 0 && number < static_cast<double>(found->options.size()) &&
        number == std::floor(number)) {
      *value = static_cast<float>(number);
      return true;
    }
    *error = "bad option \"" + setting.value + "\" for parameter " + found->name + "; its options are: " +
             joined(found->options);
    return false;
  }

  double number = 0;
  if (!parseNumber(setting.value, &number)) {
    *error = "parameter " + found->name + " takes a number, got \"" + setting.value + "\"";
    return false;
  }
  *value = static_cast<float>(number);
  return true;
}

bool isPngPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

bool readOptions(const std::vector<std::string>& args, std::string* plugin, bool* help, const OptionHandler& handle,
                 std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string word = args[i];
    if (word == "--help" || word == "-h") {
      *help = true;
      continue;
    }
    if (word.rfind("--", 0) != 0) {
      if (!plugin->empty()) {
        *error = "unexpected argument \"" + word + "\" (the plugin is already " + *plugin + ")";
        return false;
      }
      *plugin = word;
      continue;
    }
    std::string value;
    const size_t equals = word.find('=');
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
      word = word.substr(0, equals);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      *error = word + " needs a value";
      return false;
    }
    if (!handle(word, value, error)) return false;
  }
  return true;
}

bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions* out, std::string* error) {
  RenderOptions options;
  const auto option = [&options](const std::string& name, const std::string& value, std::string* problem) {
    bool ok = true;
    if (name == "--out") {
      options.out = value;
    } else if (name == "--input") {
      options.input = value;
    } else if (name == "--size") {
      ok = parseSize(value, &options.size, problem);
      options.sizeGiven = true;
    } else if (name == "--frames") {
      ok = parseFrames(value, &options.frames, problem);
      options.framesGiven = true;
    } else if (name == "--fps") {
      ok = parseFps(value, &options.fps, problem);
    } else if (name == "--set") {
      Setting setting;
      ok = parseSetting(value, &setting, problem);
      options.settings.push_back(setting);
    } else {
      *problem = "unknown option " + name + " (see ruvofx render --help)";
      ok = false;
    }
    return ok;
  };
  if (!readOptions(args, &options.plugin, &options.help, option, error)) return false;
  if (!options.help) {
    if (options.plugin.empty()) {
      *error = "render needs a plugin file (see ruvofx render --help)";
      return false;
    }
    if (options.out.empty()) {
      *error = "render needs --out FILE.png or --out DIR";
      return false;
    }
  }
  *out = options;
  return true;
}

}  // namespace ruvofx
