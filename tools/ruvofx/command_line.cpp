#include "tools/ruvofx/command_line.h"

#include <cctype>

namespace ruvofx {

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

bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions* out, std::string* error) {
  RenderOptions options;
  const std::vector<fxhost::Option> table = {
      fxhost::textOption("--out", &options.out),
      fxhost::textOption("--input", &options.input),
      fxhost::parsedOption("--size", &options.size, parseSize, &options.sizeGiven),
      fxhost::parsedOption("--frames", &options.frames, parseFrames, &options.framesGiven),
      fxhost::parsedOption("--fps", &options.fps, parseFps, &options.fpsGiven),
      fxhost::parsedOption("--fit", &options.fit, parseFit),
      fxhost::textOption("--over", &options.over),
      fxhost::settingOption(&options.settings),
      fxhost::textOption("--preset", &options.preset),
      fxhost::parsedOption("--host-state", &options.hostState, fxhost::parseLeftovers),
      fxhost::switchOption("--quiet", &options.quiet),
      fxhost::switchOption("--overwrite", &options.overwrite),
  };
  if (!fxhost::readOptions(args, table, "ruvofx render", &options.plugin, &options.help, error)) return false;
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
