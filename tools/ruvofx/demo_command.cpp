#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/demo_source.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/output_safety.h"

namespace ruvofx {
namespace {

const char kHelp[] =
    "Usage: ruvofx demo --out DIR [--size WxH] [--frames N] [--fps F] [--pose dance|reach]\n"
    "                   [--overwrite] [--quiet]\n"
    "\n"
    "Writes the built-in input frames (what render uses without --input) as\n"
    "DIR/frame_0000.png, ... Frame k shows time k/F seconds. PNGs are straight\n"
    "(non-premultiplied) RGBA. Defaults: 960x540, 1 frame, 30 fps.\n"
    "\n"
    "  --overwrite    replaces the frames an earlier run left in DIR (refused without it)\n"
    "  --quiet        no line saying what was written\n"
    "  --pose dance   the dancing figure render uses (default)\n"
    "  --pose reach   the figure with one arm raised and the other held out sideways\n";

// Takes "--pose NAME" out of the arguments; false with a reason for an unknown pose.
bool takePose(std::vector<std::string>* words, fxhost::DemoPose* pose, std::string* error) {
  for (size_t i = 0; i < words->size(); ++i) {
    if ((*words)[i] != "--pose") continue;
    const std::string name = i + 1 < words->size() ? (*words)[i + 1] : "";
    if (name == "dance") {
      *pose = fxhost::DemoPose::kDancing;
    } else if (name == "reach") {
      *pose = fxhost::DemoPose::kReaching;
    } else {
      *error = "--pose expects dance or reach, got \"" + name + "\"";
      return false;
    }
    words->erase(words->begin() + static_cast<std::ptrdiff_t>(i), words->begin() + static_cast<std::ptrdiff_t>(i) + 2);
    --i;
  }
  return true;
}

}  // namespace

int runDemo(const std::vector<std::string>& args) {
  const auto started = std::chrono::steady_clock::now();
  RenderOptions options;
  std::string error;
  // The demo takes the render options that make sense without a plugin; a dummy plugin word
  // satisfies the shared parser.
  std::vector<std::string> words = args;
  fxhost::DemoPose pose = fxhost::DemoPose::kDancing;
  if (!takePose(&words, &pose, &error)) {
    printError(error);
    return kExitUsage;
  }
  words.insert(words.begin(), "(none)");
  if (!parseRenderOptions(words, &options, &error)) {
    printError(error);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kHelp, stdout);
    return kExitOk;
  }
  if (!options.input.empty() || !options.settings.empty() || options.plugin != "(none)") {
    printError("demo takes only --out, --size, --frames, --fps, --pose, --overwrite and --quiet");
    return kExitUsage;
  }
  if (!checkFrameFolder(options.out, options.overwrite, {}, &error) ||
      (options.overwrite && !removeOldFrames(options.out, &error))) {
    printError(error);
    return kExitOutput;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::u8path(options.out), ec);
  for (int k = 0; k < options.frames; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%04d.png", k);
    fxhost::Image image = fxhost::demoFrame(k / options.fps, options.size.width, options.size.height, pose);
    if (!fxhost::writePng(options.out + name, image, &error)) {
      printError(error);
      return kExitOutput;
    }
  }
  if (!options.quiet)
    printWritten(frameRange(options.out, options.frames), options.frames, "frame", options.size.width,
                 options.size.height, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return kExitOk;
}

}  // namespace ruvofx
