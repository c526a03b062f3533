#include "tools/ruvofx/play_options.h"

#include <cmath>

namespace ruvofx {
namespace {

bool parsePauseAt(const std::string& text, int* out, std::string* error) {
  double number = 0;
  if (!parseNumber(text, &number) || number < 0 || number > kMaxFrames || number != std::floor(number)) {
    *error = "--pause-at expects a frame number from 0 to " + std::to_string(kMaxFrames) + ", got \"" + text + "\"";
    return false;
  }
  *out = static_cast<int>(number);
  return true;
}

bool readOption(PlayOptions& options, const std::string& name, const std::string& value, std::string* error) {
  if (name == "--input") {
    options.input = value;
  } else if (name == "--size") {
    options.sizeGiven = true;
    return parseSize(value, &options.size, error);
  } else if (name == "--over") {
    options.over = value;
  } else if (name == "--preset") {
    options.preset = value;
  } else if (name == "--set") {
    options.settings.emplace_back();
    return parseSetting(value, &options.settings.back(), error);
  } else if (name == "--clock-fps") {
    if (parseFps(value, &options.clockFps, error)) return true;
    *error = "--clock-fps" + error->substr(std::string("--fps").size());  // the same limits as --fps
    return false;
  } else if (name == "--pause-at") {
    return parsePauseAt(value, &options.pauseAt, error);
  } else if (name == "--save-to") {
    options.saveTo = value;
  } else {
    *error = "unknown option " + name + " (see ruvofx play --help)";
    return false;
  }
  return true;
}

}  // namespace

bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions* out, std::string* error) {
  PlayOptions options;
  std::vector<std::string> words;
  for (const std::string& word : args) {
    if (word == "--record")
      options.record = true;
    else if (word == "--list-widgets")
      options.listWidgets = true;
    else
      words.push_back(word);
  }
  const auto option = [&options](const std::string& name, const std::string& value, std::string* problem) {
    return readOption(options, name, value, problem);
  };
  if (!readOptions(words, &options.plugin, &options.help, option, error)) return false;
  if (!options.help && options.plugin.empty()) {
    *error = "play needs a plugin file (see ruvofx play --help)";
    return false;
  }
  if (options.pauseAt >= 0 && options.clockFps <= 0) {
    *error = "--pause-at needs the fixed clock: give --clock-fps too";
    return false;
  }
  *out = options;
  return true;
}

}  // namespace ruvofx
