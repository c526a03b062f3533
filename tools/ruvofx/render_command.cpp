#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/frame_source.h"
#include "tools/ruvofx/platform.h"
#include "tools/ruvofx/plugin_session.h"

namespace ruvofx {
namespace {

const char kHelp[] =
    "Usage: ruvofx render PLUGIN --out FILE.png|DIR [--input FILE.png|DIR] [--size WxH]\n"
    "                     [--frames N] [--fps F] [--set NAME=VALUE]...\n"
    "\n"
    "Runs the plugin as a host would and writes what it draws as PNG files.\n"
    "\n"
    "  --out FILE.png|DIR  one frame goes to FILE.png; with a directory, or more than one frame,\n"
    "                      frames go to DIR/frame_0000.png, DIR/frame_0001.png, ...\n"
    "  --input FILE.png    this picture is the input of every frame\n"
    "  --input DIR         DIR's .png files in name order, one per frame (--frames defaults to\n"
    "                      their number). Without --input: a built-in animated figure on a\n"
    "                      transparent background (see ruvofx demo --help).\n"
    "  --size WxH          render size, both between 16 and 8192 (default: the input picture's\n"
    "                      size, else 960x540). Pictures are not scaled: an input picture of\n"
    "                      another size is an error.\n"
    "  --frames N          number of frames (default 1)\n"
    "  --fps F             frame k is rendered at time k/F seconds (default 30)\n"
    "  --set NAME=VALUE    sets a parameter before the first frame. VALUE is a number, or for an\n"
    "                      option parameter one of its option texts (a number there is the\n"
    "                      option's index). Repeat for more parameters.\n"
    "\n"
    "PNG files are read and written as straight (non-premultiplied) RGBA. The plugin gets\n"
    "premultiplied RGBA8 textures, larger than their content as in real hosts, and its output is\n"
    "un-premultiplied before writing. Each frame gets time k/F, 120 bpm beat information, and\n"
    "FX_HOST_CLOCK=1 is set so the plugin follows that time and not the wall clock.\n"
    "\n"
    "Every call into the plugin is checked against the GL state a host hands over and against\n"
    "glGetError; any broken item is reported and makes the exit status non-zero.\n";

std::string outputPath(const RenderOptions& options, int k, bool single) {
  if (single) return options.out;
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", k);
  return (std::filesystem::u8path(options.out) / name).u8string();
}

// Everything that can be checked before the plugin is loaded.
bool planOutput(const RenderOptions& options, int frames, bool* single, std::string* error) {
  *single = isPngPath(options.out);
  if (*single && frames > 1) {
    *error = "--out " + options.out + " is a single file, but " + std::to_string(frames) +
             " frames are rendered; give a directory";
    return false;
  }
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::u8path(options.out);
  if (*single) dir = dir.parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = "cannot create " + dir.u8string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int runRender(const std::vector<std::string>& args) {
  RenderOptions options;
  std::string error;
  if (!parseRenderOptions(args, &options, &error)) {
    printError(error);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kHelp, stdout);
    return kExitOk;
  }

  FrameSource source;
  if (!source.open(options.input, options.sizeGiven, options.size, &error)) {
    printError(error);
    return kExitFailure;
  }
  int frames = options.frames;
  if (source.available() > 0) {
    if (!options.framesGiven) frames = source.available();
    if (frames > source.available()) {
      printError("--input " + options.input + " has " + std::to_string(source.available()) +
                 " PNG files, fewer than --frames " + std::to_string(frames));
      return kExitUsage;
    }
  }
  bool single = false;
  if (!planOutput(options, frames, &single, &error)) {
    printError(error);
    return kExitUsage;
  }

  // Must be in the environment before the plugin creates its instance and reads it.
  setEnvironment("FX_HOST_CLOCK", "1");
  std::unique_ptr<PluginSession> session = PluginSession::open(options.plugin, true, &error);
  if (!session) {
    printError(error);
    return kExitFailure;
  }
  fxhost::PluginHost& host = session->host();
  fxhost::PluginIdentity identity;
  if (!host.identity(&identity)) {
    printError("the plugin gave no plugin information");
    session->finish();
    return kExitFailure;
  }
  if (identity.type == ffgl::kTypeMixer) {
    printError("mixer plugins are not supported: ruvofx renders one input");
    session->finish();
    return kExitFailure;
  }
  const std::vector<fxhost::ParameterInfo> parameters = host.parameters();
  std::vector<std::pair<uint32_t, float>> values;
  for (const Setting& setting : options.settings) {
    uint32_t index = 0;
    float value = 0;
    if (!resolveSetting(setting, parameters, &index, &value, &error)) {
      printError(error);
      session->finish();
      return kExitUsage;
    }
    values.emplace_back(index, value);
  }

  const Size size = source.size();
  const auto width = static_cast<uint32_t>(size.width), height = static_cast<uint32_t>(size.height);
  bool ok = session->start(width, height, &error);
  for (const auto& value : values) {
    if (!ok) break;
    if (!host.setParameter(value.first, value.second)) {
      error = "the plugin refused --set " + parameters[value.first].name + "=" + std::to_string(value.second);
      ok = false;
    }
  }

  {
    // The GL objects go before the session finishes, while the context is surely current.
    fxhost::InputTexture input;
    fxhost::OutputTarget output(size.width, size.height);
    if (ok && !output.complete()) {
      error = "cannot make an RGBA8 framebuffer of " + std::to_string(width) + "x" + std::to_string(height);
      ok = false;
    }
    const bool effect = identity.type == ffgl::kTypeEffect;
    // Hosts send the time only to plugins that ask for it.
    const bool takesTime = host.capability(ffgl::kCapSetTime) == ffgl::kTrue;
    for (int k = 0; ok && k < frames; ++k) {
      const double seconds = k / options.fps;
      fxhost::Image picture;
      if (effect) {
        if (!source.frame(k, seconds, &picture, &error)) {
          ok = false;
          break;
        }
        fxhost::premultiply(&picture);
        input.upload(picture);
      }
      output.clear();
      // Four beats to the bar at 120 bpm: the bar phase is the fractional count of bars so far.
      const double bpm = 120, bars = seconds * bpm / 60 / 4;
      if (takesTime && !host.setTime(seconds)) {
        error = "the plugin refused the time of frame " + std::to_string(k);
        ok = false;
        break;
      }
      host.setBeat(static_cast<float>(bpm), static_cast<float>(bars - std::floor(bars)));
      if (!host.processFrame(effect ? input.handle() : 0, width, height,
                             static_cast<uint32_t>(input.hardwareWidth()), static_cast<uint32_t>(input.hardwareHeight()),
                             output.framebuffer(), width, height)) {
        error = "the plugin failed to process frame " + std::to_string(k);
        ok = false;
        break;
      }
      fxhost::Image result = output.read();
      fxhost::unpremultiply(&result);
      if (!fxhost::writePng(outputPath(options, k, single), result, &error)) ok = false;
    }
  }
  session->finish();
  if (!ok) printError(error);
  int broken = session->reportErrors();
  return ok && broken == 0 ? kExitOk : kExitFailure;
}

}  // namespace ruvofx
