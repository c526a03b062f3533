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

// --clock-fps has the same limits as --fps.
bool parseClockFps(const std::string& text, double* out, std::string* error) {
  if (parseFps(text, out, error)) return true;
  *error = "--clock-fps" + error->substr(std::string("--fps").size());
  return false;
}

}  // namespace

double recordingFps(const PlayOptions& options) {
  if (options.fps > 0) return options.fps;
  return options.clockFps > 0 ? options.clockFps : 30;
}

bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions* out, std::string* error) {
  PlayOptions options;
  const std::vector<fxhost::Option> table = {
      fxhost::textOption("--input", &options.input),
      fxhost::parsedOption("--size", &options.size, parseSize, &options.sizeGiven),
      fxhost::textOption("--over", &options.over),
      fxhost::textOption("--preset", &options.preset),
      fxhost::settingOption(&options.settings),
      fxhost::parsedOption("--clock-fps", &options.clockFps, parseClockFps),
      fxhost::parsedOption("--pause-at", &options.pauseAt, parsePauseAt),
      fxhost::parsedOption("--fps", &options.fps, parseFps),
      fxhost::textOption("--save-to", &options.saveTo),
      fxhost::switchOption("--record", &options.record),
      fxhost::switchOption("--list-widgets", &options.listWidgets),
  };
  if (!fxhost::readOptions(args, table, "ruvofx play", &options.plugin, &options.help, error)) return false;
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
