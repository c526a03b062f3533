#include "tools/ruvofx/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ruvofx {
namespace {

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
    *error = "--set expects NAME=VALUE or NAME=FROM..TO, got \"" + text + "\"";
    return false;
  }
  Setting setting{text.substr(0, equals), text.substr(equals + 1), ""};
  const size_t dots = setting.value.find("..");
  if (dots != std::string::npos) {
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

bool parseFit(const std::string& text, FitMode* out, std::string* error) {
  if (text == "stretch") {
    *out = FitMode::kStretch;
  } else if (text == "fit") {
    *out = FitMode::kFit;
  } else if (text == "fill") {
    *out = FitMode::kFill;
  } else {
    *error = "--fit expects stretch, fit or fill, got \"" + text + "\"";
    return false;
  }
  return true;
}

std::string extensionOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return "";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool isPngPath(const std::string& path) { return extensionOf(path) == "png"; }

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
      options.fpsGiven = true;
    } else if (name == "--fit") {
      ok = parseFit(value, &options.fit, problem);
    } else if (name == "--over") {
      options.over = value;
    } else if (name == "--set") {
      Setting setting;
      ok = parseSetting(value, &setting, problem);
      options.settings.push_back(setting);
    } else if (name == "--preset") {
      options.preset = value;
    } else if (name == "--host-state") {
      ok = fxhost::parseLeftovers(value, &options.hostState, problem);
    } else {
      *problem = "unknown option " + name + " (see ruvofx render --help)";
      ok = false;
    }
    return ok;
  };
  // --quiet and --overwrite are the options without a value.
  std::vector<std::string> words;
  for (const std::string& word : args) {
    if (word == "--quiet")
      options.quiet = true;
    else if (word == "--overwrite")
      options.overwrite = true;
    else
      words.push_back(word);
  }
  if (!readOptions(words, &options.plugin, &options.help, option, error)) return false;
  if (!options.help) {
    if (options.plugin.empty()) {
      *error = "render needs a plugin file (see ruvofx render --help)";
      return false;
    }
    if (options.out.empty()) {
      *error = "render needs --out FILE.png, --out DIR or --out CLIP.mp4|.webm|.mov|.gif";
      return false;
    }
  }
  *out = options;
  return true;
}

}  // namespace ruvofx
