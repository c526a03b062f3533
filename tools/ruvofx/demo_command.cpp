// ruvofx demo: the built-in input frames as PNG files, in either pose.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/demo_source.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/output_safety.h"

namespace ruvofx {
namespace {

// Size, frame count, rate and pose start at what render uses without --input. Keep them in step
// with RenderOptions, or the default frames written here stop being the ones render is fed.
struct DemoOptions {
  std::string out;
  Size size{960, 540};
  int frames = 1;
  double fps = 30;
  fxhost::DemoPose pose = fxhost::DemoPose::kDancing;
  bool overwrite = false;
  bool quiet = false;
  bool help = false;
};

// Takes the two words exactly as written, and leaves *pose alone when it refuses one.
bool parsePose(const std::string& name, fxhost::DemoPose* pose, std::string* error) {
  if (name == "dance") {
    *pose = fxhost::DemoPose::kDancing;
  } else if (name == "reach") {
    *pose = fxhost::DemoPose::kReaching;
  } else {
    *error = "--pose expects dance or reach, got \"" + name + "\"";
    return false;
  }
  return true;
}

// Entries point into *o, which must therefore outlive the table. There are no ...Given flags here,
// since demo has no input whose size or length could replace a default.
std::vector<fxhost::Option> demoOptionTable(DemoOptions* o) {
  return {
      fxhost::textOption("--out", "DIR", "where the frames go: DIR/frame_0000.png, ...", &o->out),
      fxhost::parsedOption("--size", "WxH", "frame size, both between 16 and 8192 (default 960x540)", &o->size,
                           parseSize),
      fxhost::parsedOption("--frames", "N", "number of frames (default 1)", &o->frames, parseFrames),
      fxhost::parsedOption("--fps", "F", "frame k shows time k/F seconds (default 30)", &o->fps, parseFps),
      fxhost::parsedOption("--pose", "dance|reach",
                           "dance: the dancing figure render uses (default); reach: the figure with one arm raised "
                           "and the other held out sideways",
                           &o->pose, parsePose),
      fxhost::switchOption("--overwrite", "replaces the frames an earlier run left in DIR (refused without it)",
                           &o->overwrite),
      fxhost::switchOption("--quiet", "no line saying what was written", &o->quiet),
  };
}

// Operands are collected only to be refused by name, which tells someone who typed a plugin or a
// picture why it does not belong here. As in render, --out is not asked for when help is.
bool parseDemoOptions(const std::vector<std::string>& args, DemoOptions* out, std::string* error) {
  DemoOptions options;
  std::vector<std::string> operands;
  if (!fxhost::readOptionsAndOperands(args, demoOptionTable(&options), "ruvofx demo", &operands, &options.help, error))
    return false;
  if (!operands.empty()) {
    *error = "unexpected argument \"" + operands[0] + "\": demo takes no plugin or input (see ruvofx demo --help)";
    return false;
  }
  if (!options.help && options.out.empty()) {
    *error = "demo needs --out DIR";
    return false;
  }
  *out = options;
  return true;
}

std::string helpText() {
  DemoOptions unused;
  return fxhost::helpText({"ruvofx demo --out DIR [options]",
                           "Writes the built-in input frames (what render uses without --input) as\n"
                           "DIR/frame_0000.png, ... PNGs are straight (non-premultiplied) RGBA.\n"},
                          demoOptionTable(&unused));
}

// The order matters: the folder is checked, then cleared if asked, then created, then filled.
int demo(const DemoOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  // The || makes removal wait for a passed check, so a refused folder loses no files. Without
  // --overwrite nothing is removed at all.
  if (!checkFrameFolder(options.out, options.overwrite, {}, &error) ||
      (options.overwrite && !removeOldFrames(options.out, &error))) {
    printError(error);
    return kExitOutput;
  }
  // The result in `ec` is not looked at. A folder that could not be made shows up as a failed
  // write of the first frame.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::u8path(options.out), ec);
  for (int k = 0; k < options.frames; ++k) {
    char name[32];
    // %04d sets a least width, so frame 10000 gets five digits. The longest int still fits in the
    // 32 bytes.
    std::snprintf(name, sizeof name, "/frame_%04d.png", k);
    // fps is a double, so the division keeps fractions: frame 15 at 30 fps shows 0.5 s.
    fxhost::Image image = fxhost::demoFrame(k / options.fps, options.size.width, options.size.height, options.pose);
    // Frames written before a failure stay in the folder.
    if (!fxhost::writePng(options.out + name, image, &error)) {
      printError(error);
      return kExitOutput;
    }
  }
  // The time runs from the start of demo, so it includes checking and clearing the folder.
  if (!options.quiet)
    printWritten(frameRange(options.out, options.frames), options.frames, "frame", options.size.width,
                 options.size.height, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return kExitOk;
}

}  // namespace

int runDemo(const std::vector<std::string>& args) { return fxhost::runCommand(args, parseDemoOptions, helpText(), demo); }

}  // namespace ruvofx
